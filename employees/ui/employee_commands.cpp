/*
 * Carries out the list commands by changing the current record of one of two views, PS_DATABASE1
 * behind the employee grid and PS_DATABASE2 behind the archive grid. Keys lead to the Personal
 * methods, which act on whatever record is current, while a click first focuses its row. Moving an
 * employee is a write to one view, after which the other is reopened and searched by the key read
 * before the write. Creating and editing are passed on to two callbacks.
 */
#include "employees/ui/employee_commands.h"

#include <QWidget>

#include "core/catalog/table_catalog.h"
#include "employees/employee_marks.h"
#include "employees/employee_values.h"
#include "employees/ui/employee_grid.h"
#include "framework/widgets/db_grid.h"
#include "framework/seams/messages.h"
#include "framework/widgets/progress_scope.h"

namespace employees {
namespace {

namespace col = tables::col;

// Makes the employee with key the view's current record (exact match on the
// four key columns); the view stays where it is when none matches.
void LocateByKey(data::DataSet& view, const EmployeeKey& key) {
  if (view.IsEmpty()) return;
  // The values stand in the key's column order. A missing birth date is passed as an empty Value,
  // to match a record whose date is empty.
  view.Locate(tables::kEmployeeKey,
              {data::Value(key.firstName), data::Value(key.secondName), data::Value(key.lastName),
               key.birthday.IsNull() ? data::Value() : data::Value(key.birthday)});
}

// Closes and opens a view with its filter, its lists hearing of it once.
void Reopen(data::DataSet& view) {
  view.DisableControls();
  view.Close();
  view.Open();
  view.EnableControls();
}

// Keeps a widget disabled for the length of a scope, so an exception during the work still enables
// it again. A null widget is accepted and ignored.
class EnabledOff {
 public:
  explicit EnabledOff(QWidget* w) : w_(w) {
    if (w_) w_->setEnabled(false);
  }
  ~EnabledOff() {
    if (w_) w_->setEnabled(true);
  }
  EnabledOff(const EnabledOff&) = delete;
  EnabledOff& operator=(const EnabledOff&) = delete;

 private:
  QWidget* w_;
};

}  // namespace

EmployeeCommands::EmployeeCommands(core::CommandContext& ctx, widgets::DbGrid& employeeGrid,
                                   widgets::DbGrid& archiveGrid, QWidget* selectionButton)
    : ctx_(ctx), employeeGrid_(employeeGrid), archiveGrid_(archiveGrid), selectionButton_(selectionButton) {}

void EmployeeCommands::SetEditorCommands(std::function<void()> newEmployee, std::function<void()> editEmployee) {
  newEmployee_ = std::move(newEmployee);
  editEmployee_ = std::move(editEmployee);
}

data::DataSet& EmployeeCommands::PageView() {
  if (ctx_.window.CurrentPage() == kArchivePage) return ctx_.main.PS_DATABASE2;
  return ctx_.main.PS_DATABASE1;
}

void EmployeeCommands::PersonalNew() {
  // Asked before the editor opens, since a new employee is stored with an organization's number.
  if (ctx_.main.Dm().PS_OPTIONS.IsEmpty()) {
    ctx_.messages.Info(core::kNoOrganization);
    return;
  }
  if (newEmployee_) newEmployee_();
}

void EmployeeCommands::PersonalEdit() {
  if (!PageView().IsEmpty() && editEmployee_) editEmployee_();
}

void EmployeeCommands::PersonalCheck() {
  ToggleMark(PageView());
}

void EmployeeCommands::MarkAll(bool marked) {
  data::DataSet& view = ctx_.main.PS_DATABASE1;
  if (!view.Active()) return;
  // Declared before progress, so on leaving, progress is destroyed first and the button enabled
  // after it.
  EnabledOff busy(selectionButton_);
  widgets::ProgressScope progress(static_cast<int>(view.RecordCount()), ctx_.owner);
  // The qualifier is needed: inside the class, plain MarkAll finds the member, not the free
  // function. The callback ignores its two numbers and advances one step per call, against the
  // record count given above.
  employees::MarkAll(view, marked, [&progress](int, int) { progress.Step(); });
}

void EmployeeCommands::PersonalCheckAll() { MarkAll(true); }

void EmployeeCommands::PersonalUnCheckAll() { MarkAll(false); }

void EmployeeCommands::PersonalAddToArchive() {
  data::DataSet& view = ctx_.main.PS_DATABASE1;
  if (view.IsEmpty() || !ctx_.messages.Question(kArchiveQuestion)) return;
  // Row and key are read before the write, because the record may leave this view on Post and a
  // neighbour become current. The row index then gives the grid its focus back, and the key finds
  // the employee in the archive.
  const int row = employeeGrid_.FocusedRowIndex();
  const EmployeeKey key = ReadEmployeeKey(view);
  view.Edit();
  view.FieldByName(col::kDeleted).SetAsString("*");
  view.Post();
  employeeGrid_.SetFocusedRowIndex(row);
  Reopen(ctx_.main.PS_DATABASE2);
  LocateByKey(ctx_.main.PS_DATABASE2, key);
  ctx_.window.UpdateEmployeeButtons();
  ctx_.window.UpdateArchiveButtons();
}

void EmployeeCommands::PersonalBack() {
  data::DataSet& archive = ctx_.main.PS_DATABASE2;
  if (archive.IsEmpty() || !ctx_.messages.Question(kReturnQuestion)) return;
  const EmployeeKey key = ReadEmployeeKey(archive);
  const int row = archiveGrid_.FocusedRowIndex();
  archive.Edit();
  archive.FieldByName(col::kDeleted).SetAsString("");
  // Written in the same Post as DELETED: the employee returns to the organization that is current
  // now, which may differ from the one he was archived under.
  archive.FieldByName(col::kNumReestrLower).SetAsString(ctx_.main.CurrentOrganizationNumber());
  archive.Post();
  archiveGrid_.SetFocusedRowIndex(row);
  ctx_.window.UpdateArchiveButtons();
  Reopen(ctx_.main.PS_DATABASE1);
  LocateByKey(ctx_.main.PS_DATABASE1, key);
  ctx_.window.UpdateEmployeeButtons();
}

void EmployeeCommands::PersonalDelete() {
  data::DataSet& archive = ctx_.main.PS_DATABASE2;
  if (archive.IsEmpty() || !ctx_.messages.Question(kDeleteQuestion)) return;
  const int row = archiveGrid_.FocusedRowIndex();
  archive.Delete();
  archiveGrid_.SetFocusedRowIndex(row);
  ctx_.window.UpdateArchiveButtons();
}

// Enter and Space act on the page shown, not on the grid the key came from. Del here only
// archives, which PersonalBack can undo, whereas in the archive list it deletes the record.
void EmployeeCommands::EmployeeGridKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: PersonalEdit(); break;
    case Qt::Key_Space: PersonalCheck(); break;
    case Qt::Key_Delete: PersonalAddToArchive(); break;
    default: break;
  }
}

void EmployeeCommands::ArchiveGridKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: PersonalEdit(); break;
    case Qt::Key_Space: PersonalCheck(); break;
    case Qt::Key_Delete: PersonalDelete(); break;
    default: break;
  }
}

void EmployeeCommands::GridCellClicked(widgets::DbGrid& grid, int row, int column) {
  if (column != kMarkColumn || row < 0) return;
  // Focus must move first, because ToggleMark works on the view's current record.
  grid.SetFocusedRowIndex(row);
  if (&grid == &archiveGrid_)
    ToggleMark(ctx_.main.PS_DATABASE2);
  else
    ToggleMark(ctx_.main.PS_DATABASE1);
}

void EmployeeCommands::GridCellDoubleClicked(widgets::DbGrid& grid, int row, int column) {
  // The mark column is left out because clicks there toggle the mark.
  if (column == kMarkColumn || row < 0) return;
  grid.SetFocusedRowIndex(row);
  if (editEmployee_) editEmployee_();
}

}  // namespace employees
