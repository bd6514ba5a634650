// The information lines of talcards-cli on its standard output, with what
// came from a bank's file or a table (ESC, BEL, NUL, direction marks …)
// escaped as the error lines escape it (tools::PrintableText), so that no
// line can drive the terminal.
#pragma once

#include <ostream>

#include "core/info_log.h"
#include "tools/common/printable_text.h"

namespace cli {

class PrintableInfoSink : public core::InfoSink {
 public:
  // REQUIRES: out outlives this object.
  explicit PrintableInfoSink(std::ostream& out) : lines_(out) {}
  void AddInfoLine(const std::string& text) override { lines_.AddInfoLine(tools::PrintableText(text)); }

 private:
  core::StreamInfoSink lines_;
};

}  // namespace cli
