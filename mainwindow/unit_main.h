// The main window: the organization bar, the three pages (employees,
// archive, register journal), the information window and the status bar.
// It is wiring: it builds the controls (main_layout), owns the command
// catalogue (main_actions), runs the show sequence, evaluates the four
// enabling rules (enabling_rules.cpp) and connects every command to the
// subsystem that owns it. The window sees every key before the focused
// control (Esc anywhere asks to close), and every close request goes
// through the closing question.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "core/command_context.h"
#include "mainwindow/main_actions.h"
#include "mainwindow/main_layout.h"

class QUrl;

namespace core {
class Tdm;
}

namespace widgets {
class Messages;
class FileDialogs;
}  // namespace widgets

namespace organizations {
class OrganizationCommands;
}
namespace employees {
class EmployeeCommands;
}
namespace exchange {
class ExchangeCommands;
class RegisterXmlCommands;
}
namespace registers {
class JournalCommands;
}

namespace mainwindow {

class InfoWindowSink;

class Tform_main : public QMainWindow, public core::WindowServices {
  Q_OBJECT

 public:
  static constexpr const char* kVersionText = "v 1.2";
  static constexpr const char* kCloseQuestion = "Завершить работу с программой?";

  // messages / fileDialogs: where the window's questions and file choices go;
  // null means message boxes and file dialogs owned by this window.
  // REQUIRES: non-null seams outlive the window.
  explicit Tform_main(widgets::Messages* messages = nullptr, widgets::FileDialogs* fileDialogs = nullptr,
                      QWidget* parent = nullptr);
  ~Tform_main() override;

  // REQUIRES: called before the window is first shown; dm outlives the window.
  void SetDataModule(core::Tdm* dm) { dm_ = dm; }

  // Opens the help (tests replace the desktop's handler): F1 and "Помощь"
  // open the current page's page of the guide, F1 in any other window of
  // the program that window's page.
  void SetUrlOpener(std::function<void(const QUrl&)> open) { openUrl_ = std::move(open); }

  const MainWidgets& Widgets() const { return w_; }
  const MainActions& Actions() const { return a_; }
  // The window's data side; null until the show sequence has made it.
  core::MainData* Data() { return main_.get(); }
  core::CommandContext* Context() { return ctx_.get(); }
  organizations::OrganizationCommands* OrganizationCommands() { return orgCommands_.get(); }
  employees::EmployeeCommands* EmployeeCommands() { return employeeCommands_.get(); }
  exchange::ExchangeCommands* ExchangeCommands() { return exchangeCommands_.get(); }
  registers::JournalCommands* JournalCommands() { return journalCommands_.get(); }
  exchange::RegisterXmlCommands* RegisterXmlCommands() { return registerXmlCommands_.get(); }
  core::InfoSink& Info();

  // core::WindowServices.
  void UpdateEmployeeButtons() override;
  void UpdateArchiveButtons() override;
  void UpdateJournalButtons() override;
  void OrganizationViewsRefresh() override;
  void SetSelectorText(const std::string& name) override;
  int CurrentPage() const override;
  core::CodePage ExportCodePage() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormShow();
  void ShowSequence();
  // True when the close may go on.
  bool FormCloseQuery();
  void BuildStatusBar();
  void BindViews();
  void MakeCommands();
  void ConnectCommands();
  void PS_OPTIONSAfterScroll();
  void lcbPS_OPTIONSPropertiesChange();
  // The organization views refresh, the archive view only when archiveToo.
  void RefreshViews(bool archiveToo);
  void cxPageControl1Change(int page);
  // The current page's page of the guide.
  void HelpExecute();
  // Opens page of the guide (see core::HelpTarget) through the URL opener.
  void OpenHelp(const std::string& page);
  void ShowInfoWindow(bool visible);

  std::unique_ptr<widgets::Messages> ownMessages_;
  widgets::Messages* messages_;
  std::unique_ptr<widgets::FileDialogs> ownFileDialogs_;
  widgets::FileDialogs* fileDialogs_;
  MainActions a_;
  MainWidgets w_;
  std::unique_ptr<InfoWindowSink> info_;
  std::function<void(const QUrl&)> openUrl_;
  core::Tdm* dm_ = nullptr;
  std::unique_ptr<core::MainData> main_;
  std::unique_ptr<core::CommandContext> ctx_;
  std::unique_ptr<organizations::OrganizationCommands> orgCommands_;
  std::unique_ptr<employees::EmployeeCommands> employeeCommands_;
  std::unique_ptr<exchange::ExchangeCommands> exchangeCommands_;
  std::unique_ptr<registers::JournalCommands> journalCommands_;
  std::unique_ptr<exchange::RegisterXmlCommands> registerXmlCommands_;
  bool shown_ = false;
  bool inShowSequence_ = false;
};

}  // namespace mainwindow
