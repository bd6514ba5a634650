// The main window's wiring: every command of the catalogue, every menu item
// and every list's input connected to the subsystem that owns it.
#include <QAction>
#include <QToolButton>

#include "employees/ui/employee_commands.h"
#include "employees/ui/person_find_command.h"
#include "exchange/ui/exchange_commands.h"
#include "exchange/ui/register_xml_commands.h"
#include "framework/widgets/db_grid.h"
#include "framework/widgets/drop_down_button.h"
#include "mainwindow/unit_main.h"
#include "organizations/ui/organization_commands.h"
#include "registers/ui/journal_commands.h"
#include "registers/ui/register_check_command.h"
#include "registers/ui/person_reestr_command.h"

namespace mainwindow {

// Called from MakeCommands once all five command objects exist. The lambdas copy raw pointers to
// them, so an object replaced later would leave its connections pointing at freed memory. Calling
// this twice would make each click run its command twice. With this as the context object, Qt
// drops the connections when the window goes.
void Tform_main::ConnectCommands() {
  organizations::OrganizationCommands* org = orgCommands_.get();
  connect(w_.N16, &QAction::triggered, this, [org] { org->N16Click(); });
  connect(w_.N19, &QAction::triggered, this, [org] { org->N19Click(); });
  connect(w_.N18, &QAction::triggered, this, [org] { org->N18Click(); });

  employees::EmployeeCommands* emp = employeeCommands_.get();
  connect(a_.PersonalNew, &QAction::triggered, this, [emp] { emp->PersonalNew(); });
  connect(a_.PersonalEdit, &QAction::triggered, this, [emp] { emp->PersonalEdit(); });
  connect(a_.PersonalCheck, &QAction::triggered, this, [emp] { emp->PersonalCheck(); });
  // A click on the button itself runs the same command as the PersonalCheck action.
  connect(w_.btnPersonalSelection, &QToolButton::clicked, this, [emp] { emp->PersonalCheck(); });
  connect(a_.PersonalCheckAll, &QAction::triggered, this, [emp] { emp->PersonalCheckAll(); });
  connect(a_.PersonalUnCheckAll, &QAction::triggered, this, [emp] { emp->PersonalUnCheckAll(); });
  connect(a_.PersonalAddToArchive, &QAction::triggered, this, [emp] { emp->PersonalAddToArchive(); });
  connect(a_.PersonalBack, &QAction::triggered, this, [emp] { emp->PersonalBack(); });
  connect(a_.PersonalDelete, &QAction::triggered, this, [emp] { emp->PersonalDelete(); });
  // A free function and not a method of emp; it gets the shared context, which ShowSequence made
  // before this connection.
  connect(a_.PersonalSearch, &QAction::triggered, this, [this] { employees::PersonalSearch(*ctx_); });
  widgets::DbGrid* list = w_.cxGrid1Employees;
  widgets::DbGrid* archive = w_.cxGrid2Employees;
  // Keys go to separate handlers, because the two lists answer them differently, while the mouse
  // handlers below are shared and receive the grid.
  connect(list, &widgets::DbGrid::KeyPressed, this, [emp](int key) { emp->EmployeeGridKey(key); });
  connect(archive, &widgets::DbGrid::KeyPressed, this, [emp](int key) { emp->ArchiveGridKey(key); });
  for (widgets::DbGrid* grid : {list, archive}) {
    // grid is captured by value: it is the loop variable, and a reference to it would dangle as
    // soon as the loop moves on.
    connect(grid, &widgets::DbGrid::CellClicked, this,
            [emp, grid](int row, int column) { emp->GridCellClicked(*grid, row, column); });
    connect(grid, &widgets::DbGrid::CellDoubleClicked, this,
            [emp, grid](int row, int column) { emp->GridCellDoubleClicked(*grid, row, column); });
  }

  exchange::ExchangeCommands* ex = exchangeCommands_.get();
  connect(w_.N14, &QAction::triggered, this, [ex] { ex->N14Click(); });
  connect(w_.N12, &QAction::triggered, this, [ex] { ex->N12Click(); });
  // The flag selects the range: false exports the cards of all employees, true only those of the
  // marked ones.
  connect(w_.miCardsAll, &QAction::triggered, this, [ex] { ex->ExportCards(false); });
  connect(w_.miCardsMarked, &QAction::triggered, this, [ex] { ex->ExportCards(true); });
  connect(w_.miEmployeeList, &QAction::triggered, this, [ex] { ex->ShowMarkedList(); });

  registers::JournalCommands* journal = journalCommands_.get();
  connect(a_.JournNew, &QAction::triggered, this, [journal] { journal->JournNew(); });
  // Like the search, this works on the context alone and needs no command object.
  connect(w_.miCheckRegister, &QAction::triggered, this, [this] { registers::CheckCurrentRegister(*ctx_); });
  connect(a_.JournEdit, &QAction::triggered, this, [journal] { journal->JournEdit(); });
  connect(a_.JournCopy, &QAction::triggered, this, [journal] { journal->JournCopy(); });
  connect(a_.JournDelete, &QAction::triggered, this, [journal] { journal->JournDelete(); });
  connect(w_.miCreditRegister, &QAction::triggered, this, [journal] { journal->N3Click(); });
  exchange::RegisterXmlCommands* xml = registerXmlCommands_.get();
  // Both items belong to the journal page but are served by the exchange subsystem; its object was
  // given a callback to JournEdit in MakeCommands.
  connect(w_.miResendUncredited, &QAction::triggered, this, [xml] { xml->ResendUncredited(); });
  connect(w_.miImportRegisterXml, &QAction::triggered, this, [xml] { xml->ImportRegisterXml(); });
  widgets::DbGrid* journalGrid = w_.cxGridReestr;
  // JournEdit takes no row, so the clicked row must be focused before the call: a double click on
  // row 4 focuses row 4 and then opens the editor. A negative row means the click hit no record
  // and is ignored. The column plays no part.
  connect(journalGrid, &widgets::DbGrid::CellDoubleClicked, this, [journal, journalGrid](int row, int) {
    if (row < 0) return;
    journalGrid->SetFocusedRowIndex(row);
    journal->JournEdit();
  });
  connect(journalGrid, &widgets::DbGrid::KeyPressed, this, [journal](int key) { journal->JournalGridKey(key); });
  // Reached from the catalogue action, so every control that carries PersonalShowReestr runs this
  // one connection.
  connect(a_.PersonalShowReestr, &QAction::triggered, this, [this] { registers::PersonalShowReestr(*ctx_); });
}

}  // namespace mainwindow
