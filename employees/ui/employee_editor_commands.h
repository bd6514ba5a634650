// The callers of the employee editor: "Новый" (a new employee of the current
// organization) and Edit (the employee focused in the list of the page shown).
//
// New: the editor opens with document type "Р", citizenship 643 and region 66
// chosen where the dictionaries hold them; on Save the employee is appended
// to the employee view with the current organization's number.
//
// Edit: the record is the view's current record — the one focused in the
// grid — told apart from namesakes by its record number. It is looked up in
// the data module's employee dataset over the whole table (no filter); when
// that record no longer carries the employee's key (changed meanwhile by
// another copy of the program) nothing is shown. On Save the columns the
// user changed are written (a column another copy or the import wrote
// meanwhile keeps its value unless the user changed it too; then the user is
// asked, through the message interface, with both values), and the record is
// moved to the current organization (an archived employee stays archived),
// unless its key changed while the editor was open; then
// the view of the page shown is reopened and its grid focuses the row index
// it had focused (the record now at that index becomes current). The data
// module's dataset is closed again whatever happens.
//
// After a save, an information line names another record of the table that
// looks like the same person (double_entry.h). Cancel writes nothing. Errors
// of the table layer are not caught: the general error box shows them.
#pragma once

#include <functional>

#include "core/command_context.h"

namespace widgets {
class DbGrid;
}

namespace employees {

class EmployeeCommands;
class Tform_editor_person;

inline constexpr const char* kNewCaption = "Новый сотрудник";
inline constexpr const char* kEditCaption = "Редактирование";

class EmployeeEditorCommands {
 public:
  // Runs the editor modally; true when it closed with Save. Tests replace it
  // to fill and close the editor without a modal loop.
  using EditorRunner = std::function<bool(Tform_editor_person&)>;

  // The grids show the employee view and the archive view.
  // REQUIRES: ctx and the grids outlive this object.
  EmployeeEditorCommands(core::CommandContext& ctx, widgets::DbGrid& employeeGrid, widgets::DbGrid& archiveGrid);

  void SetEditorRunner(EditorRunner runner) { runEditor_ = std::move(runner); }

  void PersonalNew();
  void PersonalEdit();

 private:
  core::CommandContext& ctx_;
  widgets::DbGrid& employeeGrid_;
  widgets::DbGrid& archiveGrid_;
  EditorRunner runEditor_;
};

// Makes the editor callers and hands them to commands, which keeps them
// alive. REQUIRES: ctx and the grids outlive commands.
void InstallEditorCommands(EmployeeCommands& commands, core::CommandContext& ctx, widgets::DbGrid& employeeGrid,
                           widgets::DbGrid& archiveGrid);

}  // namespace employees
