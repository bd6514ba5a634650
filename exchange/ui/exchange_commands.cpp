/*
 * Runs the imports and exports started from the main window. An import or export builds a
 * WindowExchangeData over the window's data and an ExchangeContext with the folder, code page,
 * log, messages, clock and clipboard writer, then calls the exchange service. Imports share
 * RunImport, which adds the progress window, disables the import button meanwhile and shows the
 * errors. The clipboard and the list window are reached through function members that the
 * constructor sets.
 */
#include "exchange/ui/exchange_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QTableView>
#include <memory>

#include "core/allocation_lock.h"
#include "core/clipboard.h"
#include "exchange/bank_import.h"
#include "exchange/card_register.h"
#include "exchange/employee_list.h"
#include "exchange/export_file.h"
#include "exchange/file_import.h"
#include "exchange/main_data_exchange.h"
#include "framework/widgets/db_grid.h"
#include "framework/seams/file_dialogs.h"
#include "framework/seams/messages.h"
#include "framework/widgets/help_page.h"
#include "framework/widgets/unit_person_list.h"
#include "framework/widgets/unit_progress.h"

namespace exchange {
namespace {

constexpr int kEmployeePage = 0;

// The window's data side for the services: a change of the current
// organization goes through the selector (its text set to the name), and
// changed employees rebuild both employee views with their buttons.
class WindowExchangeData : public MainDataExchange {
 public:
  explicit WindowExchangeData(core::CommandContext& ctx) : MainDataExchange(ctx.main), ctx_(ctx) {}
  void CurrentOrganizationChanged() override { ctx_.window.SetSelectorText(ctx_.main.CurrentOrganizationName()); }
  void RefreshEmployeeViews() override {
    MainDataExchange::RefreshEmployeeViews();
    ctx_.window.UpdateEmployeeButtons();
    ctx_.window.UpdateArchiveButtons();
  }

 private:
  core::CommandContext& ctx_;
};

// The import's progress window, made when the import knows its line count
// and closed before any message, so that the final notice stands alone.
class ImportProgress : public widgets::Messages {
 public:
  ImportProgress(widgets::Messages& messages, QWidget* owner) : messages_(messages), owner_(owner) {}

  // total counts only on the call that makes the window. Steps are made until the position reaches
  // done, so a repeated or lower done changes nothing; after Close the next call makes a new
  // window.
  void Advance(int done, int total) {
    if (!form_) {
      form_ = std::make_unique<widgets::Tform_progress>(owner_);
      form_->SetMaximum(total);
      form_->show();
    }
    while (form_->Position() < done) form_->Step();
  }
  void Close() { form_.reset(); }

  // The comma operator finishes Close before the call on its right starts; in Question the value
  // returned is that of the right side.
  void Info(const std::string& text) override { Close(), messages_.Info(text); }
  void Notice(const std::string& text) override { Close(), messages_.Notice(text); }
  bool Question(const std::string& text) override { return Close(), messages_.Question(text); }
  void Error(const std::string& text) override { Close(), messages_.Error(text); }

 private:
  widgets::Messages& messages_;
  QWidget* owner_;
  std::unique_ptr<widgets::Tform_progress> form_;
};

// Disables a control for as long as it lives.
class DisabledWhile {
 public:
  explicit DisabledWhile(QWidget* control) : control_(control) {
    if (control_) control_->setEnabled(false);
  }
  // Runs when an exception leaves the block too, so a failed import does not keep the control
  // disabled. The control must outlive this object; null is skipped.
  ~DisabledWhile() {
    if (control_) control_->setEnabled(true);
  }
  // A copy would enable the control at its own end, while the original still needs it disabled.
  DisabledWhile(const DisabledWhile&) = delete;
  DisabledWhile& operator=(const DisabledWhile&) = delete;

 private:
  QWidget* control_;
};

}  // namespace

ExchangeCommands::ExchangeCommands(core::CommandContext& ctx, QWidget* importButton, widgets::DbGrid* employeeGrid)
    : ctx_(ctx),
      importButton_(importButton),
      employeeGrid_(employeeGrid),
      readClipboard_([] { return QApplication::clipboard()->text().toStdString(); }),
      showList_([this](const std::vector<std::string>& lines) {
        widgets::Tform_person_list list(ctx_.owner);
        widgets::SetHelpPage(&list, "bank_exchange.html");
        list.SetLines(lines);
        list.exec();
      }),
      writeClipboard_([](const std::filesystem::path& file) { core::CopyFileToClipboard(file); }) {
  // The fields must be defined before CreateTable makes the table from them. ExportCards uses this
  // one table for every export.
  DefineCardStaging(memPS_DATABASE1_);
  memPS_DATABASE1_.CreateTable();
}

ExchangeCommands::~ExchangeCommands() = default;

// Takes the import as a callable, so that the file and the clipboard import get the same context,
// progress and error handling.
template <class Import>
void ExchangeCommands::RunImport(Import import) {
  WindowExchangeData data(ctx_);
  ImportProgress progress(ctx_.messages, ctx_.owner);
  // progress is passed as the context's messages, so whatever the import shows or asks closes the
  // progress window first.
  ExchangeContext ectx{Utf8Path(ctx_.folders.toBankDir), ctx_.window.ExportCodePage(), ctx_.info, progress,
                       core::SystemClock(), writeClipboard_};
  ImportOptions options;
  options.progress = [&progress](int done, int total) { progress.Advance(done, total); };
  {
    // Ends with the inner block, after an error has been shown, so the button is enabled again
    // before the focus is moved.
    DisabledWhile busy(importButton_);
    // AllocationBusy is caught as well because LockForImport takes the allocation lock. Other
    // exceptions pass on to the caller.
    try {
      import(data, ectx, options);
    } catch (const ExchangeError& e) {
      progress.Error(e.what());
    } catch (const core::AllocationBusy& e) {
      progress.Error(e.what());
    }
    // For an import that ends without a message: the window would otherwise stay until the
    // function returns, past the change of focus.
    progress.Close();
  }
  if (ctx_.window.CurrentPage() == kEmployeePage && employeeGrid_) employeeGrid_->View()->setFocus();
}

void ExchangeCommands::N14Click() {
  std::optional<std::string> file = ctx_.fileDialogs.OpenFileName(ctx_.folders.fromBankDir);
  if (!file) return;
  RunImport([&](ExchangeData& data, const ExchangeContext& ectx, const ImportOptions& options) {
    if (ImportExchangeFile(Utf8Path(*file), data, ctx_.main.Dm(), ectx, options).credit) ctx_.main.ApplyJournalFilter();
  });
}

void ExchangeCommands::N12Click() {
  // Read once, before the import starts, so that a clipboard changed meanwhile does not alter the
  // text imported.
  const std::string text = readClipboard_();
  RunImport([&](ExchangeData& data, const ExchangeContext& ectx, const ImportOptions& options) {
    ImportFromClipboardText(text, data, ectx, options);
  });
}

void ExchangeCommands::ExportCards(bool markedOnly) {
  WindowExchangeData data(ctx_);
  // The window's messages are used directly here, as no progress window has to be closed before
  // them.
  ExchangeContext ectx{Utf8Path(ctx_.folders.toBankDir), ctx_.window.ExportCodePage(), ctx_.info, ctx_.messages,
                       core::SystemClock(), writeClipboard_};
  try {
    ExportCardRegister(data, memPS_DATABASE1_, markedOnly, ectx);
  } catch (const ExchangeError& e) {
    ctx_.messages.Error(e.what());
  }
}

void ExchangeCommands::ShowMarkedList() {
  // Without a list no window is opened; MarkedEmployeeList has the messages at hand to tell the
  // user something itself.
  if (std::optional<std::vector<std::string>> lines = MarkedEmployeeList(ctx_.main.PS_DATABASE1, ctx_.messages))
    showList_(*lines);
}

}  // namespace exchange
