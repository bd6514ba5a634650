// The columns of the register journal's list cxGridReestr: the export stamp,
// the date, the number, the residence, the count of employees, the sum
// ("#,##0.00"), the purpose (the widest), the КВД code and the state
// (registers/journal_state.h), with the number of rows in the footer.
// Sorted by the date, then the number, both
// descending, so the newest register comes first. ID is hidden.
#pragma once

#include <Qt>
#include <utility>
#include <vector>

#include "framework/widgets/grid_column.h"

namespace registers {

std::vector<widgets::GridColumn> JournalGridColumns();
std::vector<std::pair<int, Qt::SortOrder>> JournalSortOrder();

}  // namespace registers
