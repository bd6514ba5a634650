/*
 * Candidate stores nothing; the text grows only when the caller hands the result to Accept.
 */
#include "framework/widgets/incremental_search.h"

namespace widgets {

QString IncrementalSearch::Candidate(const QString& typed, int64_t nowMs) const {
  // A gap of exactly 1000 ms still continues the text.
  if (text_.isEmpty() || nowMs - lastMs_ > kPauseMs) return typed;
  return text_ + typed;
}

void IncrementalSearch::Accept(const QString& candidate, int64_t nowMs) {
  text_ = candidate;
  lastMs_ = nowMs;
}

}  // namespace widgets
