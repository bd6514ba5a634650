/*
 * Describes the columns of both employee lists and the colour of marked rows. One function serves
 * both lists, which differ only in the account column's footer. The order of the returned vector
 * is a contract: kMarkColumn and EmployeeSortColumn are indexes into it.
 */
#include "employees/ui/employee_grid.h"

#include "core/catalog/table_catalog.h"
#include "framework/widgets/grid_row_values.h"

namespace employees {
namespace {

namespace col = tables::col;

widgets::GridColumn Text(const char* caption, const char* field, int width = 0) {
  widgets::GridColumn c;
  c.caption = QString::fromUtf8(caption);
  c.fieldName = field;
  c.width = width;
  return c;
}

widgets::GridColumn Hidden(const char* field) {
  widgets::GridColumn c;
  c.fieldName = field;
  c.hidden = true;
  c.sortable = false;
  c.filterable = false;
  return c;
}

}  // namespace

std::vector<widgets::GridColumn> EmployeeGridColumns(EmployeeList list) {
  widgets::GridColumn mark;
  mark.caption = QStringLiteral(" ");
  mark.fieldName = kSelectedCalc;
  mark.width = 25;
  mark.fixed = true;
  mark.checkBox = true;
  mark.sortable = false;
  mark.filterable = false;
  // SELECTED_CALC is 1 for a marked row, so the sum is the number of marks: 3 marked rows out of
  // 10 show 3.
  mark.footer = widgets::FooterKind::Sum;

  widgets::GridColumn account = Text("Номер счета", col::kNCard, 300);
  if (list == EmployeeList::Working) account.footer = widgets::FooterKind::Count;

  return {mark,
          Text("Фамилия", col::kLastName),
          Text("Имя", col::kFirstName),
          Text("Отчество", col::kSecondNam),
          Text("Телефон", col::kPhone1, 100),
          Text("Дата рождения", col::kBirthday, 100),
          Text("Резидентство", col::kCitizen, 100),
          Text("Тип карты", col::kCknNum, 100),
          account,
          Hidden(col::kSelected),
          Hidden(col::kDeleted)};
}

// Index 1 is the family name, right after the mark at 0; inserting a column before it means
// changing this number.
int EmployeeSortColumn() { return 1; }

std::optional<QColor> MarkedRowColour(const widgets::GridRowValues& row) {
  // Tests the stored SELECTED text, which the lists carry as a hidden column, not the calculated
  // one.
  if (row.Text(tables::col::kSelected) == "*") return QColor(255, 255, 204);
  return std::nullopt;
}

}  // namespace employees
