// The exchange commands of the main window: the import from a file
// ("Импорт из файла", N14) and from the clipboard ("Импорт из буфера
// обмена", N12) in the organization bar's "Импорт" menu; the card-opening
// register for all or the marked employees and the list of the marked
// employees in the employee page's "Экспорт" menu; the crediting register
// of the journal's current register ("Реестр на зачисление денежных
// средств", N3: with an empty journal it does nothing; it asks before a
// repeated export and stamps the register, exchange/credit_register.h); the
// archive's "Список уволенных в банк (XML)", which asks for the date of
// dismissal first (Cancel: nothing happens). The exports write the format
// chosen in the settings menu; an error of the file or missing details are
// shown in the error box. The work is done by the
// exchange services; these commands add what a window adds: the file
// dialog, the clipboard, the progress window, the "Импорт" button disabled
// while an import runs, the list window, and the views and selector kept up
// to date through the main window's services.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/command_context.h"
#include "framework/data/date.h"
#include "framework/data/mem_table.h"

class QWidget;

namespace widgets {
class DbGrid;
}

namespace exchange {

class ExchangeCommands {
 public:
  // The clipboard's text, UTF-8.
  using ClipboardReader = std::function<std::string()>;
  // Shows the list window with the lines, modally.
  using ListShower = std::function<void(const std::vector<std::string>&)>;

  // importButton is disabled while an import runs; employeeGrid gets the
  // focus after an import when the employee page is shown.
  // REQUIRES: ctx and the widgets outlive this object.
  ExchangeCommands(core::CommandContext& ctx, QWidget* importButton, widgets::DbGrid* employeeGrid);
  ~ExchangeCommands();

  void N14Click();  // import from a file, chosen in a dialog starting in FROM_BANK
  void N12Click();  // import from the clipboard
  void ExportCards(bool markedOnly);
  void ShowMarkedList();
  void N3Click();  // "Реестр на зачисление денежных средств"
  void ExportDismissal();

  // Test seams.
  void SetClipboardReader(ClipboardReader read) { readClipboard_ = std::move(read); }
  void SetListShower(ListShower show) { showList_ = std::move(show); }
  // Asks for the date of dismissal, today's offered; nullopt: cancelled.
  using DateAsker = std::function<std::optional<data::Date>(data::Date today)>;
  void SetDismissalDateAsker(DateAsker ask) { askDismissalDate_ = std::move(ask); }

 private:
  template <class Import>
  void RunImport(Import import);

  core::CommandContext& ctx_;
  QWidget* importButton_;
  widgets::DbGrid* employeeGrid_;
  data::MemTable memPS_DATABASE1_;  // the card-opening register's staging table
  ClipboardReader readClipboard_;
  ListShower showList_;
  DateAsker askDismissalDate_;
};

}  // namespace exchange
