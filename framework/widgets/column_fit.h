// The widths of a grid's columns for the width its view has. Columns with a
// width of their own keep it while the others get their room; columns that
// stretch share what is left and never get less than their minimum. When
// the view is too narrow for that, the columns with a width of their own
// give way first (each in proportion to what it may give, down to its
// floor); only then do the stretching ones stay at their minimum and the
// grid scrolls sideways.
#pragma once

#include <vector>

namespace widgets {

struct ColumnNeed {
  bool stretching = false;
  int preferred = 0;  // a column with a width of its own: that width
  int floor = 0;      // the least it gives way to (preferred for a fixed column)
  int minimum = 0;    // a stretching column: the least it gets
};

// One width a column, in the columns' order; they add up to available when
// that is enough for every floor and minimum.
std::vector<int> FitColumnWidths(const std::vector<ColumnNeed>& columns, int available);

}  // namespace widgets
