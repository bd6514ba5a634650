/*
 * Attaches the three lists to their data views and gives each its columns and sort order. The two
 * employee lists go through one helper and differ only in view and column set, so a change to
 * their order or row colour reaches both. Views are handed over by address, not copied.
 */
#include "mainwindow/main_grids.h"

#include "core/main_data.h"
#include "employees/ui/employee_grid.h"
#include "framework/widgets/db_grid.h"
#include "mainwindow/main_layout.h"
#include "registers/ui/journal_grid.h"

namespace mainwindow {
namespace {

void BindEmployeeList(widgets::DbGrid& grid, data::DataSet& view, employees::EmployeeList list) {
  grid.SetDataSet(&view, employees::EmployeeGridColumns(list));
  grid.SetSortOrder({{employees::EmployeeSortColumn(), Qt::AscendingOrder}});
  grid.SetRowColour(employees::MarkedRowColour);
}

}  // namespace

void BindGrids(const MainWidgets& w, core::MainData& main) {
  BindEmployeeList(*w.cxGrid1Employees, main.PS_DATABASE1, employees::EmployeeList::Working);
  BindEmployeeList(*w.cxGrid2Employees, main.PS_DATABASE2, employees::EmployeeList::Archive);
  w.cxGridReestr->SetDataSet(&main.VD_HEAD, registers::JournalGridColumns());
  w.cxGridReestr->SetSortOrder(registers::JournalSortOrder());
}

// An empty column list goes with the null data set, so that no grid stays tied to a view.
void UnbindGrids(const MainWidgets& w) {
  for (widgets::DbGrid* grid : {w.cxGrid1Employees, w.cxGrid2Employees, w.cxGridReestr}) grid->SetDataSet(nullptr, {});
}

void FocusFirstRow(widgets::DbGrid& grid) { grid.SetFocusedRowIndex(0); }

void FocusFirstRows(const MainWidgets& w) {
  FocusFirstRow(*w.cxGrid1Employees);
  FocusFirstRow(*w.cxGrid2Employees);
  FocusFirstRow(*w.cxGridReestr);  // the newest register
}

}  // namespace mainwindow
