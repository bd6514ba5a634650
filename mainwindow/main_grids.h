// The three lists of the main window bound to their views: the employee
// list and the archive list (PS_DATABASE1, PS_DATABASE2) with the
// employees' columns and painting, the journal (VD_HEAD) with its columns
// and order.
#pragma once

namespace core {
class MainData;
}
namespace widgets {
class DbGrid;
}

namespace mainwindow {

struct MainWidgets;

// REQUIRES: main outlives the binding (UnbindGrids before it goes).
void BindGrids(const MainWidgets& w, core::MainData& main);
void UnbindGrids(const MainWidgets& w);
// The three lists focus their first row (the journal's newest register).
void FocusFirstRows(const MainWidgets& w);
void FocusFirstRow(widgets::DbGrid& grid);

}  // namespace mainwindow
