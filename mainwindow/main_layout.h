// The controls of the main window, top to bottom: the organization bar, the
// page control with its three pages (tool row and list each), the splitter
// with the information window, the status bar. Built once by
// BuildMainWidgets; the names are the window's component names, which the
// tests use to find them. Behaviour is wired elsewhere (unit_main.cpp).
#pragma once

#include "mainwindow/main_actions.h"

class QAction;
class QGroupBox;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace widgets {
class DbGrid;
class DropDownButton;
class LookupBox;
class Messages;
}  // namespace widgets

namespace mainwindow {

class SettingsMenu;

struct MainWidgets {
  // Organization bar "Организация".
  QGroupBox* cxGroupBox4;
  widgets::LookupBox* lcbPS_OPTIONS;
  QToolButton* btnConfigOrg;  // "Импорт", menu popOrg
  QMenu* popOrg;
  QAction* N14;  // "Импорт из файла"
  QAction* N12;  // "Импорт из буфера обмена"
  QToolButton* cxButton7;  // "Настройки", menu popMainConfig
  QMenu* popMainConfig;
  SettingsMenu* settings;
  QAction* N16;  // "Новая"
  QAction* N19;  // "Редактирование"
  QAction* N18;  // "Удалить"
  QToolButton* cxButton1;  // "Помощь"

  QTabWidget* cxPageControl1;

  // Page 0 "  Справочник сотрудников  ".
  QToolButton* btnPersonalNewRecord;
  widgets::DropDownButton* btnPersonalSelection;
  QMenu* popSelection;
  QToolButton* btnPersonalSearch;
  QToolButton* btnPersonalEdit;
  QToolButton* btnPersonalReestrList;
  QToolButton* btnPersonalAddToArchive;
  QToolButton* btnPersonalExport;
  QMenu* popPersonalExport;
  QAction* miCardsAll;      // "По всем сотрудникам"
  QAction* miCardsMarked;   // "По выделенным"
  QAction* miEmployeeList;  // "Список сотрудников"
  widgets::DbGrid* cxGrid1Employees;
  QMenu* popGrid1;
  QAction* popGrid1New;
  QAction* popbtnPersonalEdit;
  QAction* popbtnPersonalAddToArchive;
  QAction* popbtnPersonalShowReestr;

  // Page 1 "  Архив сотрудников  ".
  QToolButton* btnPersonalBack;
  QToolButton* btnPersonalEdit2;
  QToolButton* btnPersonalDelete;
  widgets::DbGrid* cxGrid2Employees;
  QMenu* popGrid2;
  QAction* popbtnPersonalBack;
  QAction* popbtnPersonalEdit2;
  QAction* popbtnPersonalDelete;

  // Page 2 "  Журнал реестров  ".
  QToolButton* btnReestrNew;
  QToolButton* btnCopyReestr;
  QToolButton* btnReestrEdit;
  QToolButton* btnReestrDelete;
  QToolButton* btnReestrExport;
  QMenu* popReestrExport;
  QAction* miCreditRegister;  // "Реестр на зачисление денежных средств"
  QAction* miCheckRegister;   // "Проверить реестр"
  QAction* miResendUncredited;  // "Новый реестр из незачисленных"
  QToolButton* btnReestrImport;
  QMenu* popReestrImport;
  QAction* miImportRegisterXml;  // "Импорт реестра из XML…"
  widgets::DbGrid* cxGridReestr;
  QMenu* popGrid3;
  QAction* popGrid3New;
  QAction* popbtnJournEdit;
  QAction* popbtnJournDelete;
  QAction* popbtnJournCopy;

  QSplitter* cxSplitter2;
  QPlainTextEdit* memInfo;
};

// Builds every control into window (central widget and status bar), every
// one disabled that the enabling rules switch. REQUIRES: messages outlives
// the window.
MainWidgets BuildMainWidgets(QMainWindow* window, const MainActions& actions, widgets::Messages& messages);

}  // namespace mainwindow
