/*
 * Shows the main window over folders with different contents and checks the state the show
 * sequence leaves: the current organization, the filters of the three views, the enabled controls
 * and the page shown. The folder must be filled or damaged before fx.Start(), because that call
 * runs the sequence. Later steps change the organization through the selector, which refilters the
 * employee and journal views and sets their controls again, while the archive view stays as it is.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "core/catalog/table_catalog.h"
#include "framework/widgets/db_grid.h"
#include "framework/widgets/drop_down_button.h"
#include "framework/widgets/lookup_box.h"
#include "main_window_fixture.h"

namespace {

using Kind = widgets::ScriptedMessages::Kind;

// A new fixture for each test, so each one starts from its own fresh program folder. Start() is
// left to the tests, which first decide what the folder holds.
class ShowSequenceTest : public ::testing::Test {
 protected:
  test::MainWindowFixture fx;
};

// An empty directory is a normal start and gives no message. What stays enabled is what can be
// used without an organization.
TEST_F(ShowSequenceTest, WithoutOrganizationsOnlyTheBarAndItsMenusWork) {
  fx.Start();
  const mainwindow::MainWidgets& w = fx.W();
  EXPECT_TRUE(fx.messages.entries().empty());
  EXPECT_FALSE(w.lcbPS_OPTIONS->isEnabled());
  EXPECT_FALSE(w.btnPersonalNewRecord->isEnabled());
  EXPECT_FALSE(w.btnReestrNew->isEnabled());
  // The casts give the list one element type; the buttons' own pointer types need not be the same.
  for (QWidget* always :
       {static_cast<QWidget*>(w.btnConfigOrg), static_cast<QWidget*>(w.cxButton7), static_cast<QWidget*>(w.cxButton1)})
    EXPECT_TRUE(always->isEnabled()) << always->objectName().toStdString();
  // The actions PersonalNew and JournNew stay enabled although the buttons for a new employee and
  // a new register are off.
  for (QAction* always :
       {w.N16, w.N19, w.N18, w.N14, w.N12, fx.Window().Actions().PersonalNew, fx.Window().Actions().JournNew})
    EXPECT_TRUE(always->isEnabled()) << always->objectName().toStdString();
  // With no organization the number in the filter is empty, while the archive's filter has no
  // number at all and does not depend on the selector.
  EXPECT_EQ(fx.Data().PS_DATABASE1.Filter(), "num_reestr = ''and deleted <> '*'");
  EXPECT_EQ(fx.Data().VD_HEAD.Filter(), "num_reestr = ''");
  EXPECT_EQ(fx.Data().PS_DATABASE2.Filter(), "deleted = '*'");
  // Page 2 is the journal of registers, the page shown after the start.
  EXPECT_EQ(w.cxPageControl1->currentIndex(), 2);
  EXPECT_TRUE(std::filesystem::exists(fx.folder.Path("talcards.ini")));
}

TEST_F(ShowSequenceTest, TheFirstOrganizationIsCurrentAndTheJournalShown) {
  fx.folder.AddOrganization("0012", "Ромашка");
  fx.folder.AddOrganization("0047", "Василёк");
  fx.folder.AddEmployee({.org = "0012", .lastName = "ИВАНОВ"});
  fx.folder.AddEmployee({.org = "0047", .lastName = "ПЕТРОВ"});
  // Archived and of the organization that is not current: this record tells the archive view from
  // the employee view.
  fx.folder.AddEmployee({.org = "0047", .lastName = "СИДОРОВ", .archived = true});
  fx.Start();
  const mainwindow::MainWidgets& w = fx.W();
  EXPECT_EQ(w.lcbPS_OPTIONS->CurrentText().toStdString(), "Ромашка");
  EXPECT_TRUE(w.lcbPS_OPTIONS->isEnabled());
  // ПЕТРОВ is absent because he belongs to 0047, while 0012 is the current organization.
  EXPECT_EQ(fx.GridTexts(*w.cxGrid1Employees, 1), std::vector<std::string>{"ИВАНОВ"});
  // СИДОРОВ is listed although he is of 0047, since the archive is not filtered by organization.
  EXPECT_EQ(fx.GridTexts(*w.cxGrid2Employees, 1), std::vector<std::string>{"СИДОРОВ"});
  EXPECT_EQ(w.cxPageControl1->currentIndex(), 2);
  EXPECT_EQ(w.cxPageControl1->tabText(0).toStdString(), "  Справочник сотрудников  ");
  EXPECT_EQ(w.cxPageControl1->tabText(1).toStdString(), "  Архив сотрудников  ");
  EXPECT_EQ(w.cxPageControl1->tabText(2).toStdString(), "  Журнал реестров  ");
}

TEST_F(ShowSequenceTest, AMissingTableStopsTheSequenceWithTheTableLayersError) {
  // Removed before Start(), so the sequence meets the missing table when it first needs the
  // organizations.
  std::filesystem::remove(fx.folder.Path(tables::files::kOrganizations));
  fx.Start();
  // Exactly one error: the sequence stops at the first failure and does not report each later step
  // too.
  ASSERT_EQ(fx.messages.Texts(Kind::Error).size(), 1u);
  EXPECT_NE(fx.messages.Texts(Kind::Error)[0].find("ps_options"), std::string::npos);
  EXPECT_FALSE(fx.W().lcbPS_OPTIONS->isEnabled());
  // The failure leaves the window open, with the selector disabled.
  EXPECT_TRUE(fx.Window().isVisible());
}

// Three groups of controls depend on three views: employees, archive and journal. Organization
// 0012 has an employee and a register, 0047 has neither, and the archive is empty throughout, so
// switching the organization must turn two groups off and leave the third as it was.
TEST_F(ShowSequenceTest, EachEnablingRuleFollowsItsViewsCount) {
  fx.folder.AddOrganization("0012", "Ромашка");
  fx.folder.AddOrganization("0047", "Пустая");
  fx.folder.AddEmployee({.org = "0012", .lastName = "ИВАНОВ"});
  fx.folder.AddHeader(tables::files::kHeaders,
                      {.id = 1, .org = "0012", .date = testsupport::Day(2024, 1, 2), .number = 1});
  fx.Start();
  const mainwindow::MainWidgets& w = fx.W();
  const std::vector<QWidget*> employeeControls = {w.btnPersonalSelection,    w.btnPersonalSearch,
                                                  w.btnPersonalEdit,         w.btnPersonalReestrList,
                                                  w.btnPersonalAddToArchive, w.btnPersonalExport};
  const std::vector<QAction*> employeeItems = {w.popbtnPersonalEdit, w.popbtnPersonalAddToArchive,
                                               w.popbtnPersonalShowReestr};
  const std::vector<QWidget*> archiveControls = {w.btnPersonalBack, w.btnPersonalEdit2, w.btnPersonalDelete};
  const std::vector<QAction*> archiveItems = {w.popbtnPersonalBack, w.popbtnPersonalEdit2, w.popbtnPersonalDelete};
  const std::vector<QWidget*> journalControls = {w.btnCopyReestr, w.btnReestrEdit, w.btnReestrDelete,
                                                 w.btnReestrExport};
  const std::vector<QAction*> journalItems = {w.popbtnJournEdit, w.popbtnJournDelete, w.popbtnJournCopy};
  // Generic over the list, because widgets and actions share no base class with isEnabled(). The
  // text and the object name tell which control broke the rule.
  auto expectAll = [](const auto& list, bool on, const char* what) {
    for (auto* item : list) EXPECT_EQ(item->isEnabled(), on) << what << " " << item->objectName().toStdString();
  };

  expectAll(employeeControls, true, "employees of 0012");
  expectAll(employeeItems, true, "employees of 0012");
  expectAll(journalControls, true, "journal of 0012");
  expectAll(journalItems, true, "journal of 0012");
  expectAll(archiveControls, false, "empty archive");
  expectAll(archiveItems, false, "empty archive");

  // Setting the selector's text is how the test changes the organization; the views and controls
  // have followed by the time the call returns.
  w.lcbPS_OPTIONS->SetText(QString::fromUtf8("Пустая"));
  expectAll(employeeControls, false, "employees of 0047");
  expectAll(employeeItems, false, "employees of 0047");
  expectAll(journalControls, false, "journal of 0047");
  expectAll(journalItems, false, "journal of 0047");
  // Adding needs only a current organization, not existing rows, so both buttons stay on.
  EXPECT_TRUE(w.btnPersonalNewRecord->isEnabled());
  EXPECT_TRUE(w.btnReestrNew->isEnabled());
  // The actions behind the switched items stay enabled.
  EXPECT_TRUE(fx.Window().Actions().PersonalEdit->isEnabled());
  EXPECT_TRUE(fx.Window().Actions().JournEdit->isEnabled());
}

TEST_F(ShowSequenceTest, ChangingTheOrganizationKeepsTheFocusedRowIndexAndLeavesTheArchiveAlone) {
  fx.folder.AddOrganization("0012", "Первая");
  fx.folder.AddOrganization("0047", "Вторая");
  // Five names here and six in the other organization, so row index 3 exists in both and the focus
  // can stay on it.
  for (const char* name : {"А1", "А2", "А3", "А4", "А5"}) fx.folder.AddEmployee({.org = "0012", .lastName = name});
  for (const char* name : {"Б1", "Б2", "Б3", "Б4", "Б5", "Б6"})
    fx.folder.AddEmployee({.org = "0047", .lastName = name});
  fx.folder.AddEmployee({.org = "0047", .lastName = "АРХИВНЫЙ", .archived = true});
  fx.Start();
  const mainwindow::MainWidgets& w = fx.W();
  // The index counts from 0, so 3 is the fourth row, А4. The current record of the data set moves
  // along with the focus.
  w.cxGrid1Employees->SetFocusedRowIndex(3);
  EXPECT_EQ(fx.Data().PS_DATABASE1.FieldByName(tables::col::kLastName).AsString(), "А4");
  int archiveOpens = 0;
  // Hooked up after Start(), so the opening done by the show sequence is not counted.
  fx.Data().PS_DATABASE2.AfterOpen = [&](data::DataSet&) { ++archiveOpens; };

  w.lcbPS_OPTIONS->SetText(QString::fromUtf8("Вторая"));
  EXPECT_EQ(archiveOpens, 0);  // it lists every organization's archived employees
  EXPECT_EQ(fx.Data().CurrentOrganizationNumber(), "0047");
  EXPECT_EQ(w.cxGrid1Employees->RowCount(), 6);
  EXPECT_EQ(w.cxGrid1Employees->FocusedRowIndex(), 3);
  // The same index 3 now means Б4: the position is kept, not the record.
  EXPECT_EQ(fx.Data().PS_DATABASE1.FieldByName(tables::col::kLastName).AsString(), "Б4");
  EXPECT_EQ(fx.GridTexts(*w.cxGrid2Employees, 1), std::vector<std::string>{"АРХИВНЫЙ"});
}

TEST_F(ShowSequenceTest, APageGivesTheFocusToItsList) {
  fx.Start();
  const mainwindow::MainWidgets& w = fx.W();
  // hasFocus() is true only in the active window, so the window is made active first.
  QApplication::setActiveWindow(&fx.Window());
  // In the order of the pages, so that the page number also picks the grid.
  widgets::DbGrid* grids[] = {w.cxGrid1Employees, w.cxGrid2Employees, w.cxGridReestr};
  for (int page : {0, 1, 2}) {
    w.cxPageControl1->setCurrentIndex(page);
    // The focus is on the grid's inner view, not on the DbGrid itself.
    EXPECT_TRUE(grids[page]->View()->hasFocus()) << page;
  }
}

}  // namespace
