/*
 * Runs two journal commands that create a register, one from a chosen XML file and one from rows
 * of the current register, and both finish through ShowRegister, which makes the new register
 * current. The database work is delegated; here its exceptions become error boxes and an empty
 * result ends the command before the journal is touched.
 */
#include "exchange/ui/register_xml_commands.h"

#include "core/allocation_lock.h"
#include "core/catalog/table_catalog.h"
#include "exchange/export_file.h"
#include "exchange/file_import.h"
#include "exchange/main_data_exchange.h"
#include "framework/data/errors.h"
#include "framework/seams/file_dialogs.h"
#include "framework/seams/messages.h"
#include "registers/credit_resend.h"

namespace exchange {

// The filter is applied before the search, so Locate works on the reread rows, and the buttons are
// updated last, when the current row is settled.
void RegisterXmlCommands::ShowRegister(std::int32_t id) {
  ctx_.main.ApplyJournalFilter();
  if (!ctx_.main.VD_HEAD.IsEmpty()) ctx_.main.VD_HEAD.Locate(tables::col::kId, data::Value(id));
  ctx_.window.UpdateJournalButtons();
}

void RegisterXmlCommands::ImportRegisterXml() {
  if (ctx_.main.CurrentOrganizationNumber().empty()) {
    ctx_.messages.Notice(core::kNoOrganization);
    return;
  }
  std::optional<std::string> file = ctx_.fileDialogs.OpenFileName(ctx_.folders.fromBankDir);
  if (!file) return;
  MainDataExchange data(ctx_.main);
  ExchangeContext ectx{
      Utf8Path(ctx_.folders.toBankDir), ctx_.window.ExportCodePage(), ctx_.info, ctx_.messages, *clock_, {}};
  std::optional<PayrollImportResult> saved;
  try {
    saved = ImportPayrollFile(Utf8Path(*file), data, ctx_.main.Dm(), ectx);
  } catch (const ExchangeError& e) {
    ctx_.messages.Error(e.what());
  }
  // Empty also after the error box above, since the assignment never took place.
  if (!saved) return;
  ShowRegister(saved->id);
  // Runs after ShowRegister because the editor opens whatever register is current.
  if (editCurrent_) editCurrent_();
}

void RegisterXmlCommands::ResendUncredited() {
  data::DataSet& head = ctx_.main.VD_HEAD;
  if (!head.Active() || head.IsEmpty()) return;
  // Both values are read before ShowRegister moves the journal to another row; the number is
  // needed later for the information line.
  const std::int32_t id = head.FieldByName(tables::col::kId).AsInteger();
  const int number = head.FieldByName(tables::col::kINumber).AsInteger();
  const core::LocalDateTime now = clock_->Now();
  std::optional<registers::SavedRegister> saved;
  try {
    saved = registers::CreateResendRegister(ctx_.main.Dm(), id, *data::Date::FromYmd(now.year, now.month, now.day));
  } catch (const core::AllocationBusy& e) {
    ctx_.messages.Error(e.what());
    return;
  } catch (const registers::RegisterWriteFailed& e) {
    ctx_.messages.Error(e.what());
    return;
  }
  if (!saved) {
    ctx_.messages.Notice(registers::kNothingToResend);
    return;
  }
  ctx_.info.AddInfoLine("Создан реестр № " + std::to_string(saved->number) + " из строк реестра № " +
                        std::to_string(number) + ", не зачисленных банком");
  ShowRegister(saved->id);
}

}  // namespace exchange
