/*
 * Runs the main window from construction to close. The constructor builds the controls and the
 * signal connections that need no data; the first show then creates the data side, the command
 * objects and the views, in that order. Later changes of organization pass through RefreshViews,
 * and inShowSequence_ keeps the selector's own signal from starting a second refresh. Key presses
 * of the whole program pass through eventFilter, which handles F1 and Esc before the focused
 * control sees them.
 */
#include "mainwindow/unit_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <exception>

#include "core/help_file.h"
#include "core/unit_dm.h"
#include "employees/ui/employee_commands.h"
#include "employees/ui/employee_editor_commands.h"
#include "exchange/ui/exchange_commands.h"
#include "exchange/ui/register_xml_commands.h"
#include "framework/data/utf8_path.h"
#include "framework/widgets/db_grid.h"
#include "framework/widgets/drop_down_button.h"
#include "framework/widgets/help_page.h"
#include "framework/widgets/lookup_box.h"
#include "framework/seams/messages.h"
#include "framework/widgets/qt_file_dialogs.h"
#include "framework/widgets/qt_messages.h"
#include "mainwindow/info_window.h"
#include "mainwindow/main_grids.h"
#include "registers/journal_state.h"
#include "mainwindow/settings_menu.h"
#include "organizations/ui/organization_commands.h"
#include "registers/ui/journal_commands.h"

namespace mainwindow {

namespace {
// Zero-based tab index of the register journal, the page shown at construction and again after the
// show sequence.
constexpr int kJournalPage = 2;
}

// Members are initialized in the order the header declares them, and the list relies on it:
// messages_ must be set before BuildMainWidgets receives *messages_, a_ before it receives the
// actions, and w_ before the sink takes w_.memInfo. Moving a declaration in the header can break
// this.
Tform_main::Tform_main(widgets::Messages* messages, widgets::FileDialogs* fileDialogs, QWidget* parent)
    : QMainWindow(parent),
      ownMessages_(messages ? nullptr : std::make_unique<widgets::QtMessages>(this)),
      messages_(messages ? messages : ownMessages_.get()),
      ownFileDialogs_(fileDialogs ? nullptr : std::make_unique<widgets::QtFileDialogs>(this)),
      fileDialogs_(fileDialogs ? fileDialogs : ownFileDialogs_.get()),
      a_(BuildActions(this)),
      w_(BuildMainWidgets(this, a_, *messages_)),
      info_(std::make_unique<InfoWindowSink>(w_.memInfo)),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  setObjectName(QStringLiteral("form_main"));
  widgets::SetHelpPage(this, "main_window.html");
  addAction(a_.Help);
  BuildStatusBar();
  connect(a_.Help, &QAction::triggered, this, &Tform_main::HelpExecute);
  connect(w_.cxPageControl1, &QTabWidget::currentChanged, this, &Tform_main::cxPageControl1Change);
  connect(w_.settings, &SettingsMenu::InfoWindowVisible, this, &Tform_main::ShowInfoWindow);
  connect(w_.lcbPS_OPTIONS, &widgets::LookupBox::ValueChanged, this, &Tform_main::lcbPS_OPTIONSPropertiesChange);
  w_.cxPageControl1->setCurrentIndex(kJournalPage);
  // Installed on the application, so the filter also sees keys sent to dialogs and other windows;
  // the destructor takes it off again.
  qApp->installEventFilter(this);
}

// Members such as main_ are destroyed after this body, but the child widgets only later, by the
// base class. Without the unbinding here the grids would for a while point at data that is already
// gone.
Tform_main::~Tform_main() {
  qApp->removeEventFilter(this);
  // The lists and the selector leave the views before the views go.
  UnbindGrids(w_);
  w_.lcbPS_OPTIONS->SetDataSet(nullptr, {}, {});
}

core::InfoSink& Tform_main::Info() { return *info_; }

void Tform_main::BuildStatusBar() {
  QStatusBar* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("dxStatusBar1"));
  QLabel* version = new QLabel(QString::fromUtf8(kVersionText), bar);
  version->setObjectName(QStringLiteral("statusVersion"));
  version->setFixedWidth(50);
  QLabel* second = new QLabel(bar);
  second->setObjectName(QStringLiteral("statusText"));
  bar->addWidget(version);
  bar->addWidget(second, 1);
  setStatusBar(bar);
}

// Qt sends a show event each time the window is shown again after being hidden, so shown_ lets the
// sequence run once only.
void Tform_main::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

// Without a data module only the title is set and no command object is made. The flag is cleared
// after the catch, so that a sequence ended by an error still leaves the selector working.
void Tform_main::FormShow() {
  setWindowTitle(QString::fromUtf8(widgets::kMessageCaption));
  if (!dm_) return;
  inShowSequence_ = true;
  try {
    ShowSequence();
  } catch (const std::exception& e) {
    // A table the sequence needs cannot be opened: the window stays in the
    // state reached.
    messages_->Error(e.what());
  }
  inShowSequence_ = false;
  w_.cxPageControl1->setCurrentIndex(kJournalPage);
}

// The order matters: ctx_ holds a reference to *main_, the command objects take *ctx_, and
// BindViews must set the AfterOpen hooks before OpenViews so that they see the opening. The
// settings come last, so an exception in an earlier step leaves them unloaded.
void Tform_main::ShowSequence() {
  main_ = std::make_unique<core::MainData>(dm_->Tables());
  registers::AddJournalState(main_->VD_HEAD, dm_->ProgramDir());
  ctx_ = std::make_unique<core::CommandContext>(
      core::CommandContext{*main_, dm_->Folders(), *messages_, *fileDialogs_, *info_, *this, this});
  MakeCommands();
  BindViews();
  main_->OpenViews();
  w_.lcbPS_OPTIONS->SetDataSet(&main_->Dm().PS_OPTIONS, tables::col::kCNameOrg, tables::col::kCNumberOrg);
  PS_OPTIONSAfterScroll();
  UpdateEmployeeButtons();
  UpdateArchiveButtons();
  UpdateJournalButtons();
  FocusFirstRows(w_);
  w_.settings->SetProgramDir(data::Utf8Path(dm_->ProgramDir()));
  w_.settings->LoadSettings();
}

void Tform_main::MakeCommands() {
  orgCommands_ = std::make_unique<organizations::OrganizationCommands>(*ctx_);
  employeeCommands_ = std::make_unique<employees::EmployeeCommands>(*ctx_, *w_.cxGrid1Employees, *w_.cxGrid2Employees,
                                                                    w_.btnPersonalSelection);
  employees::InstallEditorCommands(*employeeCommands_, *ctx_, *w_.cxGrid1Employees, *w_.cxGrid2Employees);
  exchangeCommands_ = std::make_unique<exchange::ExchangeCommands>(*ctx_, w_.btnConfigOrg, w_.cxGrid1Employees);
  journalCommands_ = std::make_unique<registers::JournalCommands>(*ctx_, w_.cxGridReestr);
  // The lambda looks up journalCommands_ when it is called, not when it is made.
  registerXmlCommands_ = std::make_unique<exchange::RegisterXmlCommands>(*ctx_, [this] { journalCommands_->JournEdit(); });
  // Last, because it copies raw pointers out of the command objects made above.
  ConnectCommands();
}

void Tform_main::BindViews() {
  core::MainData& m = *main_;
  // These hooks capture this and replace whatever handler the data set had in the same slot.
  m.Dm().PS_OPTIONS.AfterScroll = [this](data::DataSet&) { PS_OPTIONSAfterScroll(); };
  m.PS_DATABASE1.AfterOpen = m.PS_DATABASE1.AfterPost = [this](data::DataSet&) { UpdateEmployeeButtons(); };
  m.VD_HEAD.AfterOpen = m.VD_HEAD.AfterPost =
      m.VD_HEAD.AfterDelete = [this](data::DataSet&) { UpdateJournalButtons(); };
  BindGrids(w_, m);
}

void Tform_main::lcbPS_OPTIONSPropertiesChange() {
  // main_ is still null when the selector changes before the first show, and RefreshViews would
  // dereference it.
  if (inShowSequence_ || !main_) return;  // the show sequence refreshes once itself
  // Only the organization changed: the archive, which lists the archived
  // employees of every organization, stays as it is.
  RefreshViews(false);
}

void Tform_main::OrganizationViewsRefresh() { RefreshViews(true); }

// The journal is filtered before its first row is focused, since the filter decides which row is
// first.
void Tform_main::RefreshViews(bool archiveToo) {
  main_->RefreshEmployeeView();
  if (archiveToo) main_->RefreshArchiveView();
  main_->ApplyJournalFilter();
  FocusFirstRow(*w_.cxGridReestr);
  UpdateEmployeeButtons();
  UpdateArchiveButtons();
}

// Called after the organization table has changed. If the current record already bears the name,
// as after N16Click with a non-empty name, the selector is not set again; otherwise SetText moves
// it. Either way the views are refreshed exactly once, by the last call, and this time with the
// archive.
void Tform_main::SetSelectorText(const std::string& name) {
  TDbfDataSet& orgs = main_->Dm().PS_OPTIONS;
  const bool stay = !name.empty() && main_->CurrentOrganizationName() == name;
  {
    // The selector's own change is not a second refresh.
    const bool held = inShowSequence_;
    inShowSequence_ = true;
    if (!stay) w_.lcbPS_OPTIONS->SetText(QString::fromStdString(name));
    inShowSequence_ = held;
  }
  if (orgs.Active()) PS_OPTIONSAfterScroll();
  OrganizationViewsRefresh();
}

int Tform_main::CurrentPage() const { return w_.cxPageControl1->currentIndex(); }

core::CodePage Tform_main::ExportCodePage() const { return w_.settings->ExportCodePage(); }
core::ExportFormat Tform_main::ExportFileFormat() const { return w_.settings->Current().format; }
core::XmlEncoding Tform_main::ExportXmlEncoding() const { return w_.settings->Current().xmlEncoding; }

void Tform_main::cxPageControl1Change(int page) {
  widgets::DbGrid* grids[] = {w_.cxGrid1Employees, w_.cxGrid2Employees, w_.cxGridReestr};
  // Qt reports index -1 when a tab widget has no current page; the range check keeps that from
  // indexing the array.
  if (page >= 0 && page < 3) grids[page]->View()->setFocus();
}

void Tform_main::ShowInfoWindow(bool visible) { w_.memInfo->setVisible(visible); }

void Tform_main::HelpExecute() { OpenHelp(widgets::HelpPageOf(w_.cxPageControl1->currentWidget())); }

// The program folder of the data module is tried first, then the folder of the executable. If
// neither yields a target, nothing is opened.
void Tform_main::OpenHelp(const std::string& page) {
  if (!dm_) return;
  // A folder given with --dir holds the data; the guide is installed beside
  // the program file.
  std::filesystem::path target = core::HelpTarget(data::Utf8Path(dm_->ProgramDir()), page);
  if (target.empty())
    target = core::HelpTarget(data::Utf8Path(QCoreApplication::applicationDirPath().toStdString()), page);
  if (!target.empty()) openUrl_(QUrl::fromLocalFile(QString::fromStdString(data::PathText(target))));
}

// Returning true swallows the key, so the focused control does not get it. The modifiers must be
// empty: Ctrl+F1 or Shift+Esc goes on as usual. Esc counts only when the widget belongs to this
// window; a dialog or an open menu is a window of its own and handles its Esc itself.
bool Tform_main::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    // F1 in this window is the action's shortcut; in any other window of the
    // program (a modal one too) it opens that window's page, once a press.
    if (widget && widget->window() != this && key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
      // A held F1 sends repeats: the first press opens the page, the repeats are swallowed without
      // opening it again.
      if (!key->isAutoRepeat()) OpenHelp(widgets::HelpPageOf(widget));
      return true;
    }
    if (widget && widget->window() == this && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      // close() leads to closeEvent, so Esc asks the same question as the window's close button.
      close();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void Tform_main::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery()) event->accept();
  else event->ignore();
}

bool Tform_main::FormCloseQuery() { return messages_->Question(kCloseQuestion); }

}  // namespace mainwindow
