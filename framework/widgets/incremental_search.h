// IncrementalSearch: the text typed into a grid to find a row by its
// beginning. Characters typed in quick succession add up; after a pause
// longer than the limit the next character starts a new text. A character
// for which no row is found is dropped (the text stays as it was).
#pragma once

#include <QString>
#include <cstdint>

namespace widgets {

class IncrementalSearch {
 public:
  static constexpr int64_t kPauseMs = 1000;

  // The text to look for when `typed` arrives at nowMs (milliseconds of a
  // monotonic clock).
  QString Candidate(const QString& typed, int64_t nowMs) const;
  // The candidate was found: it becomes the text, nowMs the time of the last key.
  void Accept(const QString& candidate, int64_t nowMs);
  // Forgets the text (the focus moved by other means).
  void Reset() { text_.clear(); }
  const QString& Text() const { return text_; }

 private:
  QString text_;
  int64_t lastMs_ = 0;
};

}  // namespace widgets
