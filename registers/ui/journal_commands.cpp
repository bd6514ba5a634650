/*
 * Journal commands connect three things: the window's view VD_HEAD, the modal editor and
 * RegisterStore. Edit, copy and delete first read the view's current header into a local value, so
 * that what follows depends on that value and not on where the view stands later. New and copy end
 * in CreateFrom, edit in RewriteRegister, and all three go through RunAndSave, which reruns the
 * editor until a save succeeds or the user cancels. The store writes through the data module's own
 * tables, so the journal filter must be applied again before the view shows the result.
 */
#include "registers/ui/journal_commands.h"

#include <QTableView>

#include "core/catalog/table_catalog.h"
#include "core/clipboard.h"
#include "exchange/credit_register.h"
#include "exchange/export_file.h"
#include "framework/widgets/db_grid.h"
#include "framework/seams/messages.h"
#include "registers/register_header.h"
#include "registers/register_rows.h"
#include "registers/register_store.h"
#include "registers/ui/register_editor_setup.h"
#include "registers/ui/unit_zpreestr_editor.h"

namespace registers {

namespace col = tables::col;

namespace {

// The editor filled from a register: date, purpose, КВД, rows, residence.
void FillFrom(Tform_zpreestr_editor& editor, const RegisterHeader& h, core::DmTables& dm) {
  editor.SetDate(h.date);
  editor.SetComment(h.comment);
  editor.SetKvd(h.kvd);
  editor.LoadRows(dm, h.id);
  editor.SetResidenceCode(h.citizen);
}

// A clock reading that forms no calendar date gives a default-constructed Date instead of an
// exception.
data::Date Today(const core::Clock& clock) {
  const core::LocalDateTime now = clock.Now();
  return data::Date::FromYmd(now.year, now.month, now.day).value_or(data::Date());
}

}  // namespace

// The defaults are the modal loop, the system clipboard and the system clock. The clock is held by
// pointer so that SetClock can point it elsewhere.
JournalCommands::JournalCommands(core::CommandContext& ctx, widgets::DbGrid* journalGrid)
    : ctx_(ctx),
      journalGrid_(journalGrid),
      runEditor_([](Tform_zpreestr_editor& editor) { return editor.exec() == QDialog::Accepted; }),
      writeClipboard_([](const std::filesystem::path& file) { core::CopyFileToClipboard(file); }),
      clock_(&core::SystemClock()) {}

bool JournalCommands::HasOrganization() {
  // Active() is asked first, so the short circuit keeps IsEmpty() from being called on a closed
  // table.
  if (!ctx_.main.Dm().PS_OPTIONS.Active() || ctx_.main.Dm().PS_OPTIONS.IsEmpty()) {
    ctx_.messages.Info(core::kNoOrganization);
    return false;
  }
  return true;
}

bool JournalCommands::HasRegister() { return ctx_.main.VD_HEAD.Active() && !ctx_.main.VD_HEAD.IsEmpty(); }

// save reports failure only by throwing. The two caught types show their message and run the same
// editor object again, so its content survives; any other exception leaves the command. With the
// lock busy once, the first Save shows the message and the second returns true.
template <class Save>
bool JournalCommands::RunAndSave(Tform_zpreestr_editor& editor, Save save) {
  while (runEditor_(editor)) {
    try {
      save();
      return true;
    } catch (const core::AllocationBusy& e) {
      ctx_.messages.Error(e.what());
    } catch (const RegisterWriteFailed& e) {
      // The failure may mean that another copy deleted the register, so the list is read again
      // before the message appears. A busy lock wrote nothing, so that branch leaves the view
      // alone.
      ctx_.main.ApplyJournalFilter();
      ctx_.messages.Error(e.what());
    }
  }
  return false;
}

void JournalCommands::CreateFrom(Tform_zpreestr_editor& editor) {
  SavedRegister saved;
  // The organization is read once, before the editor runs, so every retry saves under the same
  // one. Header() and Rows() are read inside the lambda instead, so each attempt takes the
  // editor's content as it is at that moment.
  const std::string org = ctx_.main.CurrentOrganizationNumber();
  const bool done = RunAndSave(editor, [&] {
    RegisterStore store(ctx_.main.Dm(), lockWait_);
    saved = store.CreateRegister(org, editor.Header(), editor.Rows());
  });
  // saved is filled only when CreateRegister returns, so its ID is valid only if done is true.
  if (done) ShowSaved(saved.id);
}

// The filter comes first because Locate can find a newly created ID only after the view has been
// read again.
void JournalCommands::ShowSaved(std::int32_t id) {
  ctx_.main.ApplyJournalFilter();
  ctx_.main.VD_HEAD.Locate(col::kId, data::Value(id));
  if (journalGrid_) journalGrid_->View()->setFocus();
}

void JournalCommands::JournNew() {
  if (!HasOrganization()) return;
  std::unique_ptr<Tform_zpreestr_editor> editor = MakeRegisterEditor(ctx_, ctx_.owner);
  editor->setWindowTitle(QString::fromUtf8(kNewRegisterTitle));
  editor->SetDate(Today(*clock_));
  editor->SetLocked(false);
  editor->SetSaveEnabled(false);
  CreateFrom(*editor);
}

void JournalCommands::JournCopy() {
  if (!HasOrganization() || !HasRegister()) return;
  // The source's number never reaches the editor: CreateRegister assigns its own. A copy of
  // register 7, saved on a day whose largest number is 9, becomes number 10.
  const RegisterHeader source = ReadRegisterHeader(ctx_.main.VD_HEAD);
  std::unique_ptr<Tform_zpreestr_editor> editor = MakeRegisterEditor(ctx_, ctx_.owner);
  editor->setWindowTitle(QString::fromUtf8(kNewRegisterTitle));
  FillFrom(*editor, source, ctx_.main.Dm());
  editor->SetLocked(false);
  editor->SetSaveEnabled(true);
  CreateFrom(*editor);
}

void JournalCommands::JournEdit() {
  if (!HasRegister()) return;
  const RegisterHeader h = ReadRegisterHeader(ctx_.main.VD_HEAD);
  std::unique_ptr<Tform_zpreestr_editor> editor = MakeRegisterEditor(ctx_, ctx_.owner);
  editor->setWindowTitle(EditTitle(h.number, h.date));
  FillFrom(*editor, h, ctx_.main.Dm());
  editor->ShowResults(ctx_.main.Dm(), h.id);
  editor->SetLocked(true);
  editor->SetSaveEnabled(false);
  // The rewrite goes by the ID read before the editor opened, so a record change in the view
  // meanwhile cannot redirect it to another register.
  const bool done = RunAndSave(*editor, [&] {
    RegisterStore store(ctx_.main.Dm(), lockWait_);
    store.RewriteRegister(h.id, editor->Header(), editor->Rows());
  });
  if (done) ShowSaved(h.id);
}

void JournalCommands::JournDelete() {
  if (!HasRegister()) return;
  TDbfDataSet& view = ctx_.main.VD_HEAD;
  const RegisterHeader h = ReadRegisterHeader(view);
  const std::string question = "Удалить реестр № " + std::to_string(h.number) + " от " + h.date.ToText();
  if (!ctx_.messages.Question(question)) return;
  try {
    RegisterStore(ctx_.main.Dm(), lockWait_).DeleteRegister(h.id);
  } catch (const core::AllocationBusy& e) {
    ctx_.messages.Error(e.what());
  } catch (const RegisterWriteFailed& e) {
    ctx_.messages.Error(e.what());
  }
  // Reached after success and after both caught failures, so a register already deleted by another
  // copy also leaves the list. Answering No returns earlier, without a refresh.
  ctx_.main.ApplyJournalFilter();
}

void JournalCommands::N3Click() {
  if (!HasRegister()) return;
  const exchange::Organization org{ctx_.main.CurrentOrganizationNumber(), ctx_.main.CurrentOrganizationName()};
  exchange::ExchangeContext ectx{exchange::Utf8Path(ctx_.folders.toBankDir),
                                 ctx_.window.ExportCodePage(),
                                 ctx_.info,
                                 ctx_.messages,
                                 *clock_,
                                 writeClipboard_};
  TDbfDataSet& rows = ctx_.main.Dm().VD_DATABASE;
  try {
    exchange::ExportCreditRegister(ctx_.main.VD_HEAD, rows, org, ectx);
  } catch (const exchange::ExchangeError& e) {
    ctx_.messages.Error(e.what());
  }
  // The row table belongs to the data module and is shared, so it is closed after a finished
  // export and after a caught ExchangeError alike.
  rows.Close();
}

void JournalCommands::JournalGridKey(int key) {
  // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) JournEdit();
}

}  // namespace registers
