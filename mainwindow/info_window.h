// The information window memInfo as the log sink of the exports and the
// import: each line is appended with the current date and time (InfoLine);
// a blank text appends an empty line. The window is never cleared or saved.
#pragma once

#include "core/info_log.h"

class QPlainTextEdit;

namespace mainwindow {

class InfoWindowSink : public core::InfoSink {
 public:
  // REQUIRES: memInfo and clock outlive this object.
  explicit InfoWindowSink(QPlainTextEdit* memInfo, const core::Clock& clock = core::SystemClock())
      : memInfo_(memInfo), clock_(clock) {}
  void AddInfoLine(const std::string& text) override;

 private:
  QPlainTextEdit* memInfo_;
  const core::Clock& clock_;
};

}  // namespace mainwindow
