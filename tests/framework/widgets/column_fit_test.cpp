#include "framework/widgets/column_fit.h"

#include <gtest/gtest.h>

namespace {

using widgets::ColumnNeed;
using widgets::FitColumnWidths;

ColumnNeed Sized(int preferred, int floor) { return {false, preferred, floor, 0}; }
ColumnNeed Stretching(int minimum) { return {true, 0, 0, minimum}; }

TEST(ColumnFit, SizedColumnsGiveWayBeforeTheStretchingOnesShrink) {
  // A fixed mark, a name that needs 180, a sized column that may give 60 of
  // 100 and one that may give 20 of 300.
  const std::vector<ColumnNeed> columns = {Sized(25, 25), Stretching(180), Sized(100, 40), Sized(300, 280)};
  struct Case {
    int available;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {700, {25, 275, 100, 300}},  // room enough: the name takes the rest
      {605, {25, 180, 100, 300}},  // just enough
      {585, {25, 180, 85, 295}},   // 20 short: given in proportion, 60 : 20
      {525, {25, 180, 40, 280}},   // every floor reached
      {400, {25, 180, 40, 280}},   // narrower still: the grid scrolls
  };
  for (const Case& c : cases) EXPECT_EQ(FitColumnWidths(columns, c.available), c.widths) << c.available;
}

TEST(ColumnFit, TheRoomLeftIsSharedEvenlyAndEveryPixelIsUsed) {
  EXPECT_EQ(FitColumnWidths({Stretching(10), Sized(50, 50), Stretching(30), Stretching(10)}, 153),
            (std::vector<int>{27, 50, 48, 28}));
  EXPECT_EQ(FitColumnWidths({Sized(7, 1), Sized(7, 1), Sized(7, 1), Stretching(10)}, 20),
            (std::vector<int>{4, 4, 2, 10}));  // what rounding leaves, the last that may give gives
}

}  // namespace
