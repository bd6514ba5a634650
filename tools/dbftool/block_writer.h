// Output gathered in one text and written to a stream in blocks, so that a
// long listing is neither held whole in memory nor written piece by piece.
//
// The caller appends to Text() and calls EndOfLine() after each whole line;
// the text goes to the stream once it has reached kBlockBytes, so the stream
// only ever receives whole lines.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace dbftool {

class BlockWriter {
 public:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  explicit BlockWriter(std::ostream& sink);
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  // The text not yet written; append to it.
  std::string& Text() { return text_; }
  // Writes the text when it has reached a block.
  void EndOfLine() {
    if (text_.size() >= kBlockBytes) Flush();
  }
  // Writes the text and empties it. Throws std::runtime_error "Cannot write
  // the output" when the stream fails.
  void Flush();
  // The same without the throw: for the lines written before an error that
  // is the one to report.
  void FlushAfterError() noexcept;

 private:
  std::ostream& sink_;
  std::string text_;
};

}  // namespace dbftool
