// The columns and the row painting of the two employee lists (the employee
// page's cxGrid1Employees and the archive page's cxGrid2Employees), the same
// in both: the mark as a check box, the names, phone, birth date,
// residency, card type and account; SELECTED and DELETED hidden. The lists
// are sorted by the family name. Rows of marked employees are painted pale
// yellow ($CCFFFF), the focused row keeping the selection colours.
#pragma once

#include <QColor>
#include <optional>
#include <vector>

#include "framework/widgets/grid_column.h"

namespace widgets {
class GridRowValues;
}

namespace employees {

inline constexpr const char* kSelectedCalc = "SELECTED_CALC";  // 1 when SELECTED is "*"

enum class EmployeeList { Working, Archive };

// The columns; the working list's footer counts the marks and the rows, the
// archive's the marks only.
std::vector<widgets::GridColumn> EmployeeGridColumns(EmployeeList list);
// The column the lists are sorted by (ascending).
int EmployeeSortColumn();
// The mark column, whose click toggles the mark.
inline constexpr int kMarkColumn = 0;

// The background of a row: pale yellow for a marked employee.
std::optional<QColor> MarkedRowColour(const widgets::GridRowValues& row);

}  // namespace employees
