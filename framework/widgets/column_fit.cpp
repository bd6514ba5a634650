#include "framework/widgets/column_fit.h"

#include <algorithm>

namespace widgets {

std::vector<int> FitColumnWidths(const std::vector<ColumnNeed>& columns, int available) {
  int preferred = 0, givable = 0, minimum = 0, stretching = 0;
  for (const ColumnNeed& c : columns) {
    if (c.stretching) {
      minimum += c.minimum;
      ++stretching;
    } else {
      preferred += c.preferred;
      givable += c.preferred - c.floor;
    }
  }
  const int shortfall = std::clamp(minimum - (available - preferred), 0, givable);
  std::vector<int> widths;
  widths.reserve(columns.size());
  int given = 0, used = 0;
  for (const ColumnNeed& c : columns) {
    if (c.stretching) {
      widths.push_back(c.minimum);
    } else {
      // Each gives way in proportion to what it may give; the rounding goes
      // to the last one that gives.
      const int may = c.preferred - c.floor;
      int gives = givable > 0 ? static_cast<int>(static_cast<long long>(shortfall) * may / givable) : 0;
      given += gives;
      widths.push_back(c.preferred - gives);
    }
    used += widths.back();
  }
  // What rounding left ungiven comes from the last column that may give.
  for (std::size_t i = columns.size(); i-- > 0 && given < shortfall;) {
    if (columns[i].stretching) continue;
    const int more = std::min(shortfall - given, widths[i] - columns[i].floor);
    widths[i] -= more;
    given += more;
    used -= more;
  }
  // The room left over goes to the stretching columns, evenly.
  int extra = std::max(0, available - used);
  for (std::size_t i = 0; i < columns.size() && stretching > 0; ++i) {
    if (!columns[i].stretching) continue;
    const int share = extra / stretching--;
    widths[i] += share;
    extra -= share;
  }
  return widths;
}

}  // namespace widgets
