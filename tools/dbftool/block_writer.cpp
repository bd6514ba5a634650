/*
 * Gathered text is handed to the stream and dropped whether or not the write succeeded, so a
 * failed block is not written again.
 */
#include "tools/dbftool/block_writer.h"

#include <stdexcept>

namespace dbftool {

// The spare half block takes a line that crosses the threshold.
BlockWriter::BlockWriter(std::ostream& sink) : sink_(sink) { text_.reserve(kBlockBytes + kBlockBytes / 2); }

void BlockWriter::Flush() {
  FlushAfterError();
  if (!sink_) throw std::runtime_error("Cannot write the output");
}

void BlockWriter::FlushAfterError() noexcept {
  if (!text_.empty()) sink_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  text_.clear();
  sink_.flush();
}

}  // namespace dbftool
