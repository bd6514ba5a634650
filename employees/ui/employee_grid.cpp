#include "employees/ui/employee_grid.h"

#include "core/catalog/table_catalog.h"
#include "framework/widgets/grid_row_values.h"

namespace employees {
namespace {

namespace col = tables::col;

// letters: the room kept on a narrow grid (see widgets::GridColumn).
widgets::GridColumn Text(const char* caption, const char* field, int width, int letters) {
  widgets::GridColumn c;
  c.caption = QString::fromUtf8(caption);
  c.fieldName = field;
  c.width = width;
  c.minimumLetters = letters;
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
  mark.footer = widgets::FooterKind::Sum;

  // On a narrow grid the names keep room for a family name of 20 letters;
  // the columns of a width of their own give way first, down to what their
  // values need.
  widgets::GridColumn account = Text("Номер счета", col::kNCard, 300, 17);  // digits are narrower than letters
  if (list == EmployeeList::Working) account.footer = widgets::FooterKind::Count;

  return {mark,
          Text("Фамилия", col::kLastName, 0, 20),
          Text("Имя", col::kFirstName, 0, 10),
          Text("Отчество", col::kSecondNam, 0, 12),
          Text("Телефон", col::kPhone1, 100, 9),
          Text("Дата рождения", col::kBirthday, 100, 9),
          Text("Резидентство", col::kCitizen, 100, 1),
          Text("Тип карты", col::kCknNum, 100, 4),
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
