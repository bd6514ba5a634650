// The record bit set.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/dbf_tool.h"

namespace {

// Highest follows the largest number passed to Set or Reset since the last Clear, not the largest
// number still in the set; -1 means there was none.
TEST(HugeSet, SetTestClearAndHighest) {
  TdbHugeSet s;
  EXPECT_EQ(s.Highest(), -1);
  EXPECT_EQ(s.PageCount(), 0u);
  EXPECT_FALSE(s.Test(5));
  s.Set(5);
  s.Set(TdbHugeSet::kPageBits + 3);  // second page
  EXPECT_EQ(s.PageCount(), 2u);
  EXPECT_TRUE(s.Test(5));
  EXPECT_TRUE(s.Test(TdbHugeSet::kPageBits + 3));
  EXPECT_FALSE(s.Test(6));
  EXPECT_EQ(s.Highest(), TdbHugeSet::kPageBits + 3);
  s.Reset(10 * TdbHugeSet::kPageBits);  // clearing counts for the highest, allocates nothing
  EXPECT_EQ(s.Highest(), 10 * TdbHugeSet::kPageBits);
  EXPECT_EQ(s.PageCount(), 2u);
  s.Reset(5);
  EXPECT_FALSE(s.Test(5));
  s.Clear();
  EXPECT_EQ(s.Highest(), -1);
  EXPECT_FALSE(s.Test(TdbHugeSet::kPageBits + 3));
  EXPECT_EQ(s.PageCount(), 2u);  // pages are kept, zeroed
}

TEST(HugeSet, NextAndPreviousAgreeWithAModel) {
  std::mt19937 rng(7);
  TdbHugeSet s;
  std::set<std::int64_t> model;
  // Spans two full pages and part of a third, so searches have to cross page borders.
  const std::int64_t range = 2 * TdbHugeSet::kPageBits + 500;
  for (int i = 0; i < 3000; ++i) {
    const std::int64_t n = std::uniform_int_distribution<std::int64_t>(1, range)(rng);
    s.Set(n);
    model.insert(n);
  }
  for (int i = 0; i < 3000; ++i) {
    // Starting points run from below the first valid number to beyond the last one stored.
    const std::int64_t from = std::uniform_int_distribution<std::int64_t>(-2, range + 70)(rng);
    // Both searches include the starting number, and 0 means nothing was found. With 3 and 7 in
    // the set, NextSet(4) and NextSet(7) give 7, PrevSet(6) gives 3 and PrevSet(2) gives 0.
    const auto next = model.lower_bound(std::max<std::int64_t>(from, 1));
    EXPECT_EQ(s.NextSet(from), next == model.end() ? 0 : *next) << from;
    auto prev = model.upper_bound(from);
    EXPECT_EQ(s.PrevSet(from), prev == model.begin() ? 0 : *--prev) << from;
  }
}

}  // namespace
