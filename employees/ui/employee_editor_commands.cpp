/*
 * Runs the employee editor modally and writes its values to the table once it closes with Save. A
 * new employee is appended through the employee view. An edit goes through the data module's own
 * dataset, where the record is found again by the number and key taken from the list's view. What
 * was read at opening is kept until Save, so that RewriteEmployee can tell the user's changes from
 * those of others.
 */
#include "employees/ui/employee_editor_commands.h"

#include <memory>
#include <optional>
#include <string>

#include "employees/double_entry.h"
#include "employees/editor_rules.h"
#include "employees/employee_record.h"
#include "employees/employee_values.h"
#include "employees/ui/employee_commands.h"
#include "employees/ui/unit_editor_person.h"
#include "framework/widgets/db_grid.h"
#include "framework/seams/messages.h"

namespace employees {
namespace {

// Closes a dataset when the scope ends, also on an error.
class ClosedAfterwards {
 public:
  explicit ClosedAfterwards(data::DataSet& ds) : ds_(ds) {}
  ~ClosedAfterwards() { ds_.Close(); }
  // A copy would close the dataset when it ended, while the original still needed it open.
  ClosedAfterwards(const ClosedAfterwards&) = delete;
  ClosedAfterwards& operator=(const ClosedAfterwards&) = delete;

 private:
  data::DataSet& ds_;
};

void TellDoubleEntry(core::InfoSink& info, const std::optional<std::string>& hint) {
  if (hint) info.AddInfoLine(*hint);
}

}  // namespace

EmployeeEditorCommands::EmployeeEditorCommands(core::CommandContext& ctx, widgets::DbGrid& employeeGrid,
                                               widgets::DbGrid& archiveGrid)
    : ctx_(ctx),
      employeeGrid_(employeeGrid),
      archiveGrid_(archiveGrid),
      runEditor_([](Tform_editor_person& editor) { return editor.exec() == QDialog::Accepted; }) {}

void EmployeeEditorCommands::PersonalNew() {
  const std::string& dir = ctx_.main.Dm().ProgramDir();
  Tform_editor_person editor(&ctx_.messages, ctx_.owner);
  editor.setWindowTitle(QString::fromUtf8(kNewCaption));
  // Must come before Fill: the starting values are chosen by asking HasEntry what the dictionaries
  // contain.
  editor.BindDictionaries(dir);
  editor.Fill(
      NewEmployeeEditor([&editor](Dictionary d, const data::Value& key) { return editor.HasEntry(d, key); }).values);
  if (!runEditor_(editor)) return;
  const EmployeeValues values = editor.Values();
  const std::int64_t recNo = AppendEmployee(ctx_.main.PS_DATABASE1, values, ctx_.main.CurrentOrganizationNumber());
  TellDoubleEntry(ctx_.info, DoubleEntryHint(dir, recNo, values));
}

void EmployeeEditorCommands::PersonalEdit() {
  // The page is read once, so view, grid and the refresh after saving all belong to the same list.
  const bool archivePage = ctx_.window.CurrentPage() == EmployeeCommands::kArchivePage;
  data::DataSet& view = archivePage ? ctx_.main.PS_DATABASE2 : ctx_.main.PS_DATABASE1;
  widgets::DbGrid& grid = archivePage ? archiveGrid_ : employeeGrid_;
  if (!view.Active() || view.IsEmpty()) return;
  const EmployeeKey key = ReadEmployeeKey(view);
  const std::int64_t recNo = view.RecNo();

  TDbfDataSet& table = ctx_.main.Dm().PS_DATABASE;
  // Set up before the dataset is opened, so the early returns below and any exception close it
  // too.
  const ClosedAfterwards closing(table);
  table.Close();
  table.SetFiltered(false);
  table.Open();
  if (!GoToEmployee(table, recNo, key)) return;
  OpenedEmployee opened = OpenEmployee(table);
  // Keeps the key the list showed. If the record changed between the lookup and the reading,
  // RewriteEmployee then finds a different key and writes nothing.
  opened.key = key;

  Tform_editor_person editor(&ctx_.messages, ctx_.owner);
  editor.setWindowTitle(QString::fromUtf8(kEditCaption));
  editor.BindDictionaries(ctx_.main.Dm().ProgramDir());
  editor.Fill(opened.values);
  if (!runEditor_(editor)) return;
  const int row = grid.FocusedRowIndex();
  const EmployeeValues values = editor.Values();
  // For example, the house was "5" at opening, another copy wrote "7" and the user typed "9": Yes
  // stores "9", No leaves "7".
  const auto keepYours = [this](const ChangeConflict& c) { return ctx_.messages.Question(ConflictQuestion(c)); };
  if (RewriteEmployee(table, opened, values, ctx_.main.CurrentOrganizationNumber(), keepYours))
    TellDoubleEntry(ctx_.info, DoubleEntryHint(table, recNo, values));
  // Refreshed even when nothing was written, since a refusal means the record was changed or
  // removed elsewhere.
  if (archivePage) ctx_.main.RefreshArchiveView();
  else ctx_.main.RefreshEmployeeView();
  grid.SetFocusedRowIndex(row);
}

void InstallEditorCommands(EmployeeCommands& commands, core::CommandContext& ctx, widgets::DbGrid& employeeGrid,
                           widgets::DbGrid& archiveGrid) {
  // Both callbacks share this one object, which lives until commands has dropped the two of them.
  auto callers = std::make_shared<EmployeeEditorCommands>(ctx, employeeGrid, archiveGrid);
  commands.SetEditorCommands([callers] { callers->PersonalNew(); }, [callers] { callers->PersonalEdit(); });
}

}  // namespace employees
