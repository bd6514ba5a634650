/*
 * Builds the widget tree of the main window: an organization bar and three tabbed pages above a
 * read-only log pane. BuildMainWidgets makes the tab control first; the page builders then add a
 * tool row, menus and a list to it and store the pointers in MainWidgets. Commands arrive as
 * shared actions, while the plain menu items made here get no handler in this code. Controls that
 * depend on records start disabled and wait for the enabling rules, which switch buttons and
 * items, not actions. Qt parents own the widgets, so the widget pointers in MainWidgets must not
 * be deleted by hand.
 */
#include "mainwindow/main_layout.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/widgets/db_grid.h"
#include "framework/widgets/drop_down_button.h"
#include "framework/widgets/help_page.h"
#include "framework/widgets/look_and_feel.h"
#include "framework/widgets/lookup_box.h"
#include "mainwindow/settings_menu.h"

namespace mainwindow {
namespace {

// Captions and hints hold Cyrillic, so they are decoded as UTF-8; fromLatin1 is kept for object
// and icon names, which are plain ASCII.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The button's hint (tooltip) and the name a screen reader reads: its
// caption, or its hint when it shows only an icon.
void Name(QToolButton* button, const char* name, const QString& hint) {
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(hint);
  // The style and the text must be final before this call, because both decide the name. With a
  // caption "Экспорт" the reader says "Экспорт" and the hint stays in the tooltip; with an icon
  // alone the hint is read instead.
  const bool iconOnly = button->toolButtonStyle() == Qt::ToolButtonIconOnly;
  button->setAccessibleName(iconOnly ? hint : button->text());
}

// A tool-row button running action; hint replaces the action's own where
// the button has one of its own.
QToolButton* ActionButton(QWidget* parent, const char* name, QAction* action, const char* hint = nullptr) {
  auto* button = new QToolButton(parent);
  // Qt copies the action's text, icon, tooltip and enabled state to the button here, so the
  // button's own values have to be set afterwards. It copies them again whenever the action
  // changes, so altering a shared action later overwrites a caption, hint or disabled state set on
  // the button.
  button->setDefaultAction(action);
  const QString caption = action->property(kCaptionProperty).toString();
  // An icon-only button still gets a text, the action's tooltip, though the style chosen next
  // keeps it from being drawn.
  button->setText(caption.isEmpty() ? action->toolTip() : caption);
  button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(false);
  Name(button, name, hint ? Utf8(hint) : action->toolTip());
  // Disables the button alone; the action stays enabled for its other users. A caller whose button
  // no enabling rule covers has to enable it itself, as is done for the help button.
  button->setEnabled(false);
  return button;
}

// A drop-down button with a caption whose click opens its menu.
QToolButton* MenuButton(QWidget* parent, const char* name, const char* caption, QMenu* menu, const char* icon) {
  auto* button = new widgets::DropDownButton(Utf8(caption), parent);
  // Unlike ActionButton, this leaves the button enabled. A caller whose menu needs a current
  // record disables it afterwards, as both export buttons do; the import and settings buttons stay
  // usable with empty tables.
  button->SetKind(widgets::DropDownButton::Kind::MenuOnly);
  if (icon) button->setIcon(widgets::ThemeIcon(QString::fromLatin1(icon)));
  button->SetDropDownMenu(menu);
  button->SetHint(Utf8(caption));
  Name(button, name, Utf8(caption));
  return button;
}

// The parent only ties the menu's lifetime to a widget; the menu appears through a drop-down
// button or a list's context-menu request.
QMenu* Menu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

// The item belongs to the menu and starts enabled with nothing connected to it. The object name
// lets it be found among the menu's children.
QAction* Item(QMenu* menu, const char* name, const char* caption) {
  QAction* item = menu->addAction(Utf8(caption));
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

// A context-menu item of its own that runs action, so that the enabling
// rules can switch the item while the action stays enabled.
QAction* ProxyItem(QMenu* menu, const char* name, const char* caption, QAction* action) {
  QAction* item = Item(menu, name, caption);
  item->setIcon(action->icon());
  // Triggering a disabled QAction does nothing, so this forwarding relies on the shared action
  // staying enabled. The icon above is copied once and does not follow later changes of the
  // action.
  QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
  item->setEnabled(false);
  return item;
}

// A page's list; a screen reader names it as its page.
widgets::DbGrid* Grid(QWidget* page, const char* name, QMenu* contextMenu) {
  auto* grid = new widgets::DbGrid(page);
  grid->setObjectName(QString::fromLatin1(name));
  grid->View()->setObjectName(QString::fromLatin1(name));
  // Page has to have set the page's accessible name before the list is made, or the list would get
  // an empty one.
  grid->View()->setAccessibleName(page->accessibleName());
  grid->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position of a scroll area's request is in viewport coordinates, so it is mapped from the
  // viewport; mapping from the view would shift the menu by the header's size. Having the menu as
  // the connection's context drops the connection if the menu is destroyed first.
  QObject::connect(grid->View(), &QWidget::customContextMenuRequested, contextMenu,
                   [grid, contextMenu](const QPoint& at) { contextMenu->popup(grid->View()->viewport()->mapToGlobal(at)); });
  return grid;
}

// A page: its tool row above its list; helpPage its page of the guide.
QWidget* Page(QTabWidget* pages, const char* name, const char* caption, const char* helpPage, QHBoxLayout*& row) {
  auto* page = new QWidget(pages);
  page->setObjectName(QString::fromLatin1(name));
  widgets::SetHelpPage(page, helpPage);
  page->setAccessibleName(Utf8(caption).trimmed());  // without the caption's blanks
  auto* layout = new QVBoxLayout(page);
  // Handed back to the caller empty, to be filled by AddButtons. The list is added to the page's
  // layout later and so lands below this row.
  row = new QHBoxLayout;
  row->setSpacing(4);
  layout->addLayout(row);
  pages->addTab(page, Utf8(caption));
  return page;
}

void AddButtons(QHBoxLayout* row, std::initializer_list<QToolButton*> buttons) {
  for (QToolButton* b : buttons) row->addWidget(b);
  // The stretch takes the spare width, which keeps the buttons together at the start of the row.
  row->addStretch(1);
}

void BuildOrganizationBar(MainWidgets& w, QWidget* parent, const MainActions& a, widgets::Messages& messages) {
  w.cxGroupBox4 = new QGroupBox(Utf8("Организация"), parent);
  w.cxGroupBox4->setObjectName(QStringLiteral("cxGroupBox4"));
  auto* bar = new QHBoxLayout(w.cxGroupBox4);

  w.lcbPS_OPTIONS = new widgets::LookupBox(w.cxGroupBox4);
  w.lcbPS_OPTIONS->setObjectName(QStringLiteral("lcbPS_OPTIONS"));
  w.lcbPS_OPTIONS->setAccessibleName(Utf8("Организация"));
  w.lcbPS_OPTIONS->setToolTip(Utf8("Организация"));
  w.lcbPS_OPTIONS->setMinimumWidth(360);
  // Stays disabled until PS_OPTIONSAfterScroll finds a record in the PS_OPTIONS view.
  w.lcbPS_OPTIONS->setEnabled(false);

  w.popOrg = Menu(parent, "popOrg");
  w.N14 = Item(w.popOrg, "N14", "Импорт из файла");
  w.popOrg->addSeparator();
  w.N12 = Item(w.popOrg, "N12", "Импорт из буфера обмена");
  w.btnConfigOrg = MenuButton(w.cxGroupBox4, "btnConfigOrg", "Импорт", w.popOrg, "document-open");

  w.popMainConfig = Menu(parent, "popMainConfig");
  w.settings = new SettingsMenu(w.popMainConfig, messages);
  w.popMainConfig->addSeparator();
  QMenu* directory = w.popMainConfig->addMenu(Utf8("Справочник организаций"));
  directory->setObjectName(QStringLiteral("miOrganizations"));
  w.N16 = Item(directory, "N16", "Новая");
  w.N19 = Item(directory, "N19", "Редактирование");
  w.N19->setToolTip(Utf8("Редактирование"));
  directory->addSeparator();
  w.N18 = Item(directory, "N18", "Удалить");
  w.N18->setToolTip(Utf8("Удалить"));
  w.cxButton7 = MenuButton(w.cxGroupBox4, "cxButton7", "Настройки", w.popMainConfig, "preferences-system");

  w.cxButton1 = ActionButton(w.cxGroupBox4, "cxButton1", a.Help);
  // ActionButton leaves its button disabled and none of the enabling rules covers this one, so
  // help has to be enabled here.
  w.cxButton1->setEnabled(true);

  bar->addWidget(w.lcbPS_OPTIONS, 1);
  bar->addWidget(w.btnConfigOrg);
  bar->addWidget(w.cxButton7);
  bar->addWidget(w.cxButton1);
}

void BuildEmployeePage(MainWidgets& w, const MainActions& a) {
  QHBoxLayout* row = nullptr;
  QWidget* page = Page(w.cxPageControl1, "cxTabSheet1", "  Справочник сотрудников  ", "employees.html", row);

  w.popSelection = Menu(page, "popSelection");
  // These are the shared actions themselves, not proxies, so they cannot be disabled for this menu
  // alone; the rule disables the button that opens it.
  w.popSelection->addAction(a.PersonalCheck);
  w.popSelection->addSeparator();
  w.popSelection->addAction(a.PersonalCheckAll);
  w.popSelection->addAction(a.PersonalUnCheckAll);

  w.popPersonalExport = Menu(page, "popPersonalExport");
  QMenu* cards = w.popPersonalExport->addMenu(Utf8("Реестр в банк на открытие карт"));
  cards->setObjectName(QStringLiteral("miCardRegister"));
  w.miCardsAll = Item(cards, "miCardsAll", "По всем сотрудникам");
  w.miCardsMarked = Item(cards, "miCardsMarked", "По выделенным");
  w.popPersonalExport->addSeparator();
  w.miEmployeeList = Item(w.popPersonalExport, "miEmployeeList", "Список сотрудников");

  w.btnPersonalNewRecord = ActionButton(page, "btnPersonalNewRecord", a.PersonalNew);
  // Built by hand because MenuButton would make it menu-only; here the button keeps the default
  // kind of DropDownButton.
  w.btnPersonalSelection = new widgets::DropDownButton(Utf8("Выделение"), page);
  w.btnPersonalSelection->setIcon(a.PersonalCheck->icon());
  w.btnPersonalSelection->SetDropDownMenu(w.popSelection);
  w.btnPersonalSelection->SetHint(Utf8("Выделение"));
  Name(w.btnPersonalSelection, "btnPersonalSelection", Utf8("Выделение"));
  w.btnPersonalSelection->setEnabled(false);
  w.btnPersonalSearch = ActionButton(page, "btnPersonalSearch", a.PersonalSearch, "Поиск");
  w.btnPersonalEdit = ActionButton(page, "btnPersonalEdit", a.PersonalEdit);
  w.btnPersonalReestrList = ActionButton(page, "btnPersonalReestrList", a.PersonalShowReestr);
  w.btnPersonalAddToArchive =
      ActionButton(page, "btnPersonalAddToArchive", a.PersonalAddToArchive, "Переместить сотрудника в архив (Del)");
  w.btnPersonalExport = MenuButton(page, "btnPersonalExport", "Экспорт", w.popPersonalExport, "document-save-as");
  w.btnPersonalExport->setEnabled(false);
  AddButtons(row, {w.btnPersonalNewRecord, w.btnPersonalSelection, w.btnPersonalSearch, w.btnPersonalEdit,
                   w.btnPersonalReestrList, w.btnPersonalAddToArchive, w.btnPersonalExport});

  w.popGrid1 = Menu(page, "popGrid1");
  w.popGrid1->addAction(a.PersonalNew);
  // This is the shared action, not an item of the menu's own: disabling it through this pointer
  // would also disable btnPersonalNewRecord.
  w.popGrid1New = a.PersonalNew;
  w.popGrid1->addSeparator();
  w.popbtnPersonalEdit = ProxyItem(w.popGrid1, "popbtnPersonalEdit", "Редактировать", a.PersonalEdit);
  w.popbtnPersonalAddToArchive =
      ProxyItem(w.popGrid1, "popbtnPersonalAddToArchive", "Переместить в архив", a.PersonalAddToArchive);
  w.popGrid1->addSeparator();
  w.popbtnPersonalShowReestr =
      ProxyItem(w.popGrid1, "popbtnPersonalShowReestr", "Просмотр реестров по сотруднику", a.PersonalShowReestr);
  w.cxGrid1Employees = Grid(page, "cxGrid1Employees", w.popGrid1);
  page->layout()->addWidget(w.cxGrid1Employees);
}

void BuildArchivePage(MainWidgets& w, const MainActions& a) {
  QHBoxLayout* row = nullptr;
  QWidget* page = Page(w.cxPageControl1, "cxTabSheet5", "  Архив сотрудников  ", "archive.html", row);
  w.btnPersonalBack = ActionButton(page, "btnPersonalBack", a.PersonalBack);
  // Shares PersonalEdit with the employee page, though the two buttons follow different views
  // (PS_DATABASE2 here, PS_DATABASE1 there). Disabling the action for an empty archive would
  // therefore also block editing on the other page.
  w.btnPersonalEdit2 = ActionButton(page, "btnPersonalEdit2", a.PersonalEdit);
  w.btnPersonalDelete = ActionButton(page, "btnPersonalDelete", a.PersonalDelete);
  AddButtons(row, {w.btnPersonalBack, w.btnPersonalEdit2, w.btnPersonalDelete});

  w.popGrid2 = Menu(page, "popGrid2");
  w.popbtnPersonalBack = ProxyItem(w.popGrid2, "popbtnPersonalBack", "Вернуть", a.PersonalBack);
  w.popGrid2->addSeparator();
  w.popbtnPersonalEdit2 = ProxyItem(w.popGrid2, "popbtnPersonalEdit2", "Редактировать", a.PersonalEdit);
  w.popGrid2->addSeparator();
  w.popbtnPersonalDelete = ProxyItem(w.popGrid2, "popbtnPersonalDelete", "Удалить", a.PersonalDelete);
  w.cxGrid2Employees = Grid(page, "cxGrid2Employees", w.popGrid2);
  page->layout()->addWidget(w.cxGrid2Employees);
}

void BuildJournalPage(MainWidgets& w, const MainActions& a) {
  QHBoxLayout* row = nullptr;
  QWidget* page = Page(w.cxPageControl1, "cxTabSheet4", "  Журнал реестров  ", "journal.html", row);
  w.popReestrExport = Menu(page, "popReestrExport");
  w.miCreditRegister = Item(w.popReestrExport, "miCreditRegister", "Реестр на зачисление денежных средств");
  w.miCheckRegister = Item(w.popReestrExport, "miCheckRegister", "Проверить реестр");
  w.miResendUncredited = Item(w.popReestrExport, "miResendUncredited", "Новый реестр из незачисленных");
  w.popReestrImport = Menu(page, "popReestrImport");
  w.miImportRegisterXml = Item(w.popReestrImport, "miImportRegisterXml", "Импорт реестра из XML…");

  w.btnReestrNew = ActionButton(page, "btnReestrNew", a.JournNew);
  // ActionButton has already derived text, style and accessible name from the action, so all three
  // are replaced together; the tooltip remains the action's. This button follows the PS_OPTIONS
  // rule, not the journal's, so a first register can be made while the journal is empty.
  w.btnReestrNew->setText(Utf8("Новый"));
  w.btnReestrNew->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  w.btnReestrNew->setAccessibleName(w.btnReestrNew->text());
  w.btnCopyReestr = ActionButton(page, "btnCopyReestr", a.JournCopy);
  w.btnReestrEdit = ActionButton(page, "btnReestrEdit", a.JournEdit);
  w.btnReestrDelete = ActionButton(page, "btnReestrDelete", a.JournDelete);
  w.btnReestrExport = MenuButton(page, "btnReestrExport", "Экспорт", w.popReestrExport, "document-save-as");
  w.btnReestrExport->setEnabled(false);
  w.btnReestrImport = MenuButton(page, "btnReestrImport", "Импорт реестра", w.popReestrImport, "document-open");
  AddButtons(row, {w.btnReestrNew, w.btnCopyReestr, w.btnReestrEdit, w.btnReestrDelete, w.btnReestrExport,
                   w.btnReestrImport});

  w.popGrid3 = Menu(page, "popGrid3");
  w.popGrid3->addAction(a.JournNew);
  w.popGrid3New = a.JournNew;
  w.popGrid3->addSeparator();
  w.popbtnJournEdit = ProxyItem(w.popGrid3, "popbtnJournEdit", "Редактировать", a.JournEdit);
  w.popbtnJournDelete = ProxyItem(w.popGrid3, "popbtnJournDelete", "Удалить", a.JournDelete);
  w.popGrid3->addSeparator();
  w.popbtnJournCopy = ProxyItem(w.popGrid3, "popbtnJournCopy", "Копировать", a.JournCopy);
  w.cxGridReestr = Grid(page, "cxGridReestr", w.popGrid3);
  page->layout()->addWidget(w.cxGridReestr);
}

}  // namespace

MainWidgets BuildMainWidgets(QMainWindow* window, const MainActions& actions, widgets::Messages& messages) {
  MainWidgets w{};
  auto* top = new QWidget(window);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(4, 4, 4, 0);
  BuildOrganizationBar(w, top, actions, messages);
  topLayout->addWidget(w.cxGroupBox4);

  // Has to exist before the page builders run, since they use it as parent and add their tabs to
  // it; their call order is the tab order.
  w.cxPageControl1 = new QTabWidget(top);
  w.cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
  w.cxPageControl1->setAccessibleName(Utf8("Страницы"));
  BuildEmployeePage(w, actions);
  BuildArchivePage(w, actions);
  BuildJournalPage(w, actions);
  topLayout->addWidget(w.cxPageControl1, 1);

  w.memInfo = new QPlainTextEdit(window);
  w.memInfo->setObjectName(QStringLiteral("memInfo"));
  w.memInfo->setAccessibleName(Utf8("Информационное окно"));
  w.memInfo->setReadOnly(true);

  w.cxSplitter2 = new QSplitter(Qt::Vertical, window);
  w.cxSplitter2->setObjectName(QStringLiteral("cxSplitter2"));
  w.cxSplitter2->addWidget(top);
  w.cxSplitter2->addWidget(w.memInfo);
  // Stretch factors and sizes go by pane index, so both panes must already be in the splitter.
  // Extra height goes to the upper pane while the log keeps its own; 600 and 121 are fitted to the
  // height available, not fixed pixels.
  w.cxSplitter2->setStretchFactor(0, 1);
  w.cxSplitter2->setStretchFactor(1, 0);
  w.cxSplitter2->setChildrenCollapsible(false);
  w.cxSplitter2->setSizes({600, 121});
  window->setCentralWidget(w.cxSplitter2);
  return w;
}

}  // namespace mainwindow
