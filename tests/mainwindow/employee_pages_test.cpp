/*
 * Drives the employee and archive pages of the real main window with keys, clicks and actions,
 * then compares the lists, the records behind them and the questions asked. The fixture's folder
 * is filled before the window starts, and each test begins on page 0, the working employees; page
 * 1 is the archive. Answers to questions are scripted before the key or action that asks them. The
 * marks are read for both pages together, so a command on one page can be seen to leave the other
 * alone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "core/catalog/table_catalog.h"
#include "employees/ui/employee_commands.h"
#include "framework/widgets/db_grid.h"
#include "framework/widgets/drop_down_button.h"
#include "framework/widgets/grid_filter_row.h"
#include "framework/widgets/lookup_box.h"
#include "main_window_fixture.h"

namespace {

using Kind = widgets::ScriptedMessages::Kind;
using Texts = std::vector<std::string>;
namespace col = tables::col;

// The column's text in the record the view stands on, so it also shows which record a command left
// current.
std::string Current(data::DataSet& view, const char* column) { return view.FieldByName(column).AsString(); }

class EmployeePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.folder.AddOrganization("0012", "Ромашка");
    fx.folder.AddOrganization("0047", "Василёк");
    for (const char* name : {"АНДРЕЕВ", "БОРИСОВ", "ВАСИЛЬЕВ", "ГРИГОРЬЕВ"})
      fx.folder.AddEmployee({.org = "0012", .lastName = name});
    // He differs from the other four in organization, archive state and mark, so the tests can
    // tell whether a command on the working list touched the archive, and what a return from the
    // archive changes.
    fx.folder.AddEmployee({.org = "0047", .lastName = "ДМИТРИЕВ", .archived = true, .marked = true});
    fx.Start();
    fx.W().cxPageControl1->setCurrentIndex(0);
  }

  // Sends a key to a list as the user types it.
  void Key(widgets::DbGrid* grid, Qt::Key key) { QTest::keyClick(grid->View(), key); }

  // The point of a cell, for clicks.
  QPoint CellPoint(widgets::DbGrid* grid, int row, int column) {
    // visualRect() gives viewport coordinates, so the clicks must be sent to viewport() and not to
    // the view itself.
    QTableView* view = grid->View();
    return view->visualRect(view->model()->index(row, column)).center();
  }

  // A double click as the window system delivers it: a click, then the
  // second press reported as a double click, then its release.
  void DoubleClick(widgets::DbGrid* grid, int row, int column) {
    QTest::mouseClick(grid->View()->viewport(), Qt::LeftButton, {}, CellPoint(grid, row, column));
    QTest::mouseDClick(grid->View()->viewport(), Qt::LeftButton, {}, CellPoint(grid, row, column));
    QTest::mouseRelease(grid->View()->viewport(), Qt::LeftButton, {}, CellPoint(grid, row, column));
  }

  test::MainWindowFixture fx;
};

TEST_F(EmployeePagesTest, SpaceAndAClickOnTheMarkToggleTheMark) {
  widgets::DbGrid* list = fx.W().cxGrid1Employees;
  list->SetFocusedRowIndex(1);
  Key(list, Qt::Key_Space);
  EXPECT_EQ(fx.Marks(), (Texts{"АНДРЕЕВ=", "БОРИСОВ=*", "ВАСИЛЬЕВ=", "ГРИГОРЬЕВ=", "ДМИТРИЕВ=*"}));
  // Column 0 holds the mark, and one click there is enough to toggle it, whichever row had the
  // focus before.
  QTest::mouseClick(list->View()->viewport(), Qt::LeftButton, {}, CellPoint(list, 2, 0));
  EXPECT_EQ(fx.Marks(), (Texts{"АНДРЕЕВ=", "БОРИСОВ=*", "ВАСИЛЬЕВ=*", "ГРИГОРЬЕВ=", "ДМИТРИЕВ=*"}));
  QTest::mouseClick(list->View()->viewport(), Qt::LeftButton, {}, CellPoint(list, 2, 0));
  EXPECT_EQ(fx.Marks()[2], "ВАСИЛЬЕВ=");
  // The footer counts the marks and the rows.
  EXPECT_EQ(fx.Data().PS_DATABASE1.RecordCount(), 4);
}

TEST_F(EmployeePagesTest, ADoubleClickOnANameEditsAndOnTheMarkDoesNot) {
  int edits = 0;
  // The first command makes a new employee and the second edits the current one. Putting a counter
  // in place of the editor keeps a modal window from blocking the test.
  fx.Window().EmployeeCommands()->SetEditorCommands(nullptr, [&] { ++edits; });
  widgets::DbGrid* list = fx.W().cxGrid1Employees;
  DoubleClick(list, 2, 1);
  // The three mouse events of a double click must add up to one edit, not one for each press.
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(Current(fx.Data().PS_DATABASE1, col::kLastName), "ВАСИЛЬЕВ");
  DoubleClick(list, 1, 0);  // the mark: toggled twice, no editor
  EXPECT_EQ(edits, 1);
  // The click sets the mark and the second press clears it again, so the record ends as it began.
  EXPECT_EQ(fx.Marks()[1], "БОРИСОВ=");
  Key(list, Qt::Key_Return);
  EXPECT_EQ(edits, 2);
}

TEST_F(EmployeePagesTest, MarkAllIgnoresTheFilterRowAndWritesOnlyChangedRecords) {
  widgets::DbGrid* list = fx.W().cxGrid1Employees;
  list->SetFocusedRowIndex(0);
  Key(list, Qt::Key_Space);  // АНДРЕЕВ marked already
  // The filter leaves one row of four in view, so a command that went by the visible rows would
  // miss ВАСИЛЬЕВ and ГРИГОРЬЕВ.
  list->FilterRow()->Box(1)->setText(QString::fromUtf8("БОР"));
  EXPECT_EQ(list->RowCount(), 1);

  int posts = 0;
  // The handler already in place is kept and called after counting, so the window still does its
  // own work after each post.
  auto buttons = fx.Data().PS_DATABASE1.AfterPost;
  fx.Data().PS_DATABASE1.AfterPost = [&](data::DataSet& ds) { ++posts, buttons(ds); };
  fx.Window().Actions().PersonalCheckAll->trigger();
  // Four working employees less АНДРЕЕВ, who is marked already, makes 3 posts.
  EXPECT_EQ(posts, 3);
  EXPECT_EQ(fx.Marks(), (Texts{"АНДРЕЕВ=*", "БОРИСОВ=*", "ВАСИЛЬЕВ=*", "ГРИГОРЬЕВ=*", "ДМИТРИЕВ=*"}));
  EXPECT_TRUE(fx.W().btnPersonalSelection->isEnabled());

  posts = 0;
  fx.Window().Actions().PersonalUnCheckAll->trigger();
  // All four are marked by now, so clearing them takes one post each.
  EXPECT_EQ(posts, 4);
  // The archive keeps its marks.
  EXPECT_EQ(fx.Marks(), (Texts{"АНДРЕЕВ=", "БОРИСОВ=", "ВАСИЛЬЕВ=", "ГРИГОРЬЕВ=", "ДМИТРИЕВ=*"}));
}

TEST_F(EmployeePagesTest, DelArchivesAfterTheQuestionAndTheFocusTakesTheNextRow) {
  widgets::DbGrid* list = fx.W().cxGrid1Employees;
  list->SetFocusedRowIndex(1);
  // The refused question must leave the list at four rows; the same key is then pressed again with
  // consent.
  fx.messages.Answer(false);
  Key(list, Qt::Key_Delete);
  EXPECT_EQ(list->RowCount(), 4);

  fx.messages.Answer(true);
  Key(list, Qt::Key_Delete);
  EXPECT_EQ(fx.messages.Texts(Kind::Question), (Texts{"Переместить в архив?", "Переместить в архив?"}));
  EXPECT_EQ(list->RowCount(), 3);
  // БОРИСОВ leaves row 1 and ВАСИЛЬЕВ moves up from row 2, so the index stays 1 while the current
  // record changes.
  EXPECT_EQ(list->FocusedRowIndex(), 1);
  EXPECT_EQ(Current(fx.Data().PS_DATABASE1, col::kLastName), "ВАСИЛЬЕВ");
  // The archive's view stands on the employee just moved there, not on ДМИТРИЕВ, who was in it
  // before.
  EXPECT_EQ(Current(fx.Data().PS_DATABASE2, col::kLastName), "БОРИСОВ");
  EXPECT_EQ(fx.W().cxGrid2Employees->RowCount(), 2);

  // The last row: the focus goes to the new last row.
  list->SetFocusedRowIndex(2);
  fx.messages.Answer(true);
  Key(list, Qt::Key_Delete);
  // Row 2 was the last of three; with two rows left the last index is 1.
  EXPECT_EQ(list->FocusedRowIndex(), 1);
  EXPECT_EQ(Current(fx.Data().PS_DATABASE2, col::kLastName), "ГРИГОРЬЕВ");
}

TEST_F(EmployeePagesTest, ReturnMovesAnotherOrganizationsEmployeeIntoTheCurrentOne) {
  fx.W().cxPageControl1->setCurrentIndex(1);
  widgets::DbGrid* archive = fx.W().cxGrid2Employees;
  fx.messages.Answer(true);
  fx.Window().Actions().PersonalBack->trigger();
  EXPECT_EQ(fx.messages.Texts(Kind::Question), Texts{"Вернуть в список работающих?"});
  EXPECT_EQ(archive->RowCount(), 0);
  EXPECT_FALSE(fx.W().btnPersonalBack->isEnabled());
  // The four working employees and the returned one. He shows up in this list because his
  // organization changes from 0047 to 0012, as checked below.
  EXPECT_EQ(fx.W().cxGrid1Employees->RowCount(), 5);
  EXPECT_EQ(Current(fx.Data().PS_DATABASE1, col::kLastName), "ДМИТРИЕВ");
  EXPECT_EQ(Current(fx.Data().PS_DATABASE1, col::kNumReestrLower), "0012");
  EXPECT_EQ(Current(fx.Data().PS_DATABASE1, col::kSelected), "*");  // the mark stays
}

TEST_F(EmployeePagesTest, DelOnTheArchiveDeletesAfterItsQuestion) {
  fx.W().cxPageControl1->setCurrentIndex(1);
  widgets::DbGrid* archive = fx.W().cxGrid2Employees;
  fx.messages.Answer(false);
  Key(archive, Qt::Key_Delete);
  EXPECT_EQ(archive->RowCount(), 1);
  fx.messages.Answer(true);
  Key(archive, Qt::Key_Delete);
  EXPECT_EQ(fx.messages.Texts(Kind::Question),
            (Texts{"Удалить текущего сотрудника из справочника?", "Удалить текущего сотрудника из справочника?"}));
  EXPECT_EQ(archive->RowCount(), 0);
  EXPECT_FALSE(fx.W().btnPersonalDelete->isEnabled());
  EXPECT_EQ(fx.Marks().size(), 4u);  // the record carries the file's deletion flag
  // Space on the now empty archive does nothing.
  Key(archive, Qt::Key_Space);
  EXPECT_EQ(fx.Marks().size(), 4u);
}

TEST_F(EmployeePagesTest, SpaceOnTheArchivePageTogglesTheArchivedEmployee) {
  fx.W().cxPageControl1->setCurrentIndex(1);
  Key(fx.W().cxGrid2Employees, Qt::Key_Space);
  // ДМИТРИЕВ was added last and comes last in the marks; he started with "*", so one toggle clears
  // it.
  EXPECT_EQ(fx.Marks().back(), "ДМИТРИЕВ=");
}

TEST_F(EmployeePagesTest, NewWithoutAnOrganizationSaysSoAndWritesNothing) {
  // Each removal asks once and takes one scripted answer, so the answer is given anew before each
  // trigger.
  fx.messages.Answer(true);
  fx.W().N18->trigger();  // the first organization
  fx.messages.Answer(true);
  fx.W().N18->trigger();  // the second
  EXPECT_FALSE(fx.W().lcbPS_OPTIONS->isEnabled());
  EXPECT_FALSE(fx.W().btnPersonalNewRecord->isEnabled());
  EXPECT_FALSE(fx.W().btnReestrNew->isEnabled());
  EXPECT_EQ(fx.W().lcbPS_OPTIONS->CurrentText(), "");
  int created = 0;
  fx.Window().EmployeeCommands()->SetEditorCommands([&] { ++created; }, nullptr);
  // The buttons are disabled, but these menu items can still be triggered, so each command has to
  // notice the lack of an organization itself. Two triggers give two messages and no new employee.
  fx.W().popGrid1New->trigger();
  fx.W().popGrid3New->trigger();
  EXPECT_EQ(created, 0);
  EXPECT_EQ(fx.messages.Texts(Kind::Info), (Texts{core::kNoOrganization, core::kNoOrganization}));
}

}  // namespace

namespace {

// At 1024 pixels wide both lists keep room for a family name of 20 letters:
// the columns of a width of their own give way first, and the lists fill
// their width without scrolling sideways.
TEST_F(EmployeePagesTest, AtTenTwentyFourPixelsTheListsKeepRoomForATwentyLetterFamilyName) {
  const QString family = QString::fromUtf8("ВЕРХНЕТУРЬЕВ-ОГЛОБЛИН");  // 21 characters
  // The window has to leave any maximized state first, or the size set next would not be the one
  // it is shown with.
  fx.Window().showNormal();
  fx.Window().resize(1024, 768);
  for (int page : {0, 1}) {
    fx.W().cxPageControl1->setCurrentIndex(page);
    // Lets the pending resize and layout events run, so that the widths measured below are the
    // final ones.
    QApplication::processEvents();
    widgets::DbGrid* grid = page == 0 ? fx.W().cxGrid1Employees : fx.W().cxGrid2Employees;
    QTableView* view = grid->View();
    const QFontMetrics metrics = view->fontMetrics();
    EXPECT_GE(view->columnWidth(1), metrics.horizontalAdvance(family.left(20))) << page;
    // The header's length is the sum of the shown columns' widths; while it fits the viewport
    // there is nothing to scroll sideways.
    EXPECT_LE(view->horizontalHeader()->length(), view->viewport()->width()) << page;
    EXPECT_LT(view->columnWidth(6), 100) << "the residency column gives way" << page;
    EXPECT_GE(view->columnWidth(4), metrics.horizontalAdvance(QStringLiteral("9191072704"))) << page;
  }
}

}  // namespace
