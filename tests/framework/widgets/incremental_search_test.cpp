/*
 * Tests the text buffer of type-ahead search, with times passed in as milliseconds so that no test
 * has to wait.
 */
#include "framework/widgets/incremental_search.h"

#include <gtest/gtest.h>

namespace {

using widgets::IncrementalSearch;

TEST(IncrementalSearchTest, TypedTextAddsUpUntilAPause) {
  IncrementalSearch search;
  EXPECT_EQ(search.Candidate("п", 0).toStdString(), "п");
  search.Accept("п", 0);
  EXPECT_EQ(search.Candidate("е", 500).toStdString(), "пе");
  search.Accept("пе", 500);
  // A gap of exactly kPauseMs still extends the text; one millisecond more starts afresh.
  // Candidate stores nothing, so both lines measure from the Accept at 500.
  EXPECT_EQ(search.Candidate("т", 500 + IncrementalSearch::kPauseMs).toStdString(), "пет");
  EXPECT_EQ(search.Candidate("т", 501 + IncrementalSearch::kPauseMs).toStdString(), "т");
}

TEST(IncrementalSearchTest, ARefusedCharacterLeavesTheTextAndAResetForgetsIt) {
  IncrementalSearch search;
  search.Accept("ив", 100);
  (void)search.Candidate("я", 200);  // not found: never accepted
  EXPECT_EQ(search.Text().toStdString(), "ив");
  EXPECT_EQ(search.Candidate("а", 300).toStdString(), "ива");
  search.Reset();
  EXPECT_EQ(search.Candidate("а", 300).toStdString(), "а");
}

}  // namespace
