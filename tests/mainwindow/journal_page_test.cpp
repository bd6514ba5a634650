// The journal page of the real main window: its buttons, menu items, the
// list's double-click and Enter reach the journal's commands, and the
// employee page's "Просмотр реестров" opens the per-employee list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "core/catalog/table_catalog.h"
#include "framework/widgets/db_grid.h"
#include "main_window_fixture.h"
#include "registers/ui/journal_commands.h"
#include "registers/ui/unit_zpreestr_editor.h"

namespace {

using Kind = widgets::ScriptedMessages::Kind;

// Starts the main window on one organization with one employee and one register, number 2 of 1
// March 2024, and that register's single row. The tests trigger the journal's commands and learn
// what was opened from the titles collected here, or from the modal window itself.
class JournalPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.folder.AddOrganization("0012", "Ромашка");
    fx.folder.AddEmployee({.org = "0012", .lastName = "ИВАНОВ", .account = "40817810000000000001"});
    fx.folder.AddHeader(tables::files::kHeaders,
                        {.id = 1, .org = "0012", .date = testsupport::Day(2024, 3, 1), .number = 2});
    fx.folder.AddRow(tables::files::kRows, {.id = 1, .pid = 1});
    fx.Start();
    // Takes the place of running the editor: it notes the title and returns at once, so no modal
    // window holds up the test and several commands can be triggered in a row.
    fx.Window().JournalCommands()->SetEditorRunner([this](registers::Tform_zpreestr_editor& editor) {
      titles.push_back(editor.windowTitle().toStdString());
      return false;
    });
  }

  test::MainWindowFixture fx;
  std::vector<std::string> titles;
};

TEST_F(JournalPageTest, TheCommandsOpenTheEditorAsTheirTitlesSay) {
  const mainwindow::MainActions& a = fx.Window().Actions();
  a.JournEdit->trigger();
  a.JournCopy->trigger();
  a.JournNew->trigger();
  // A copy and a new register carry the same title, so this check tells editing from creating but
  // not those two from each other.
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Редактирование реестра № 2 от 01.03.2024", "Новый реестр", "Новый реестр"}));
}

TEST_F(JournalPageTest, ADoubleClickAndEnterOnTheListOpenTheRegister) {
  QTableView* view = fx.W().cxGridReestr->View();
  const QRect cell = view->visualRect(view->model()->index(0, 2));
  // As the window system delivers it: a click, the second press reported as
  // a double click, its release.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  // The click before and the release after must not open the register as well: one title is
  // expected from the whole double click and one from Enter.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell.center());
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(titles, (std::vector<std::string>{"Редактирование реестра № 2 от 01.03.2024",
                                              "Редактирование реестра № 2 от 01.03.2024"}));
}

TEST_F(JournalPageTest, DeleteAsksAndTheCreditExportIsInTheExportMenu) {
  // The refusal keeps the register in the journal, and the export below needs it.
  fx.messages.Answer(false);
  fx.Window().Actions().JournDelete->trigger();
  EXPECT_EQ(fx.messages.Texts(Kind::Question), std::vector<std::string>{"Удалить реестр № 2 от 01.03.2024"});

  EXPECT_EQ(fx.W().miCreditRegister->text().toStdString(), "Реестр на зачисление денежных средств");
  fx.W().miCreditRegister->trigger();
  // The export leaves its mark on the register's header: the export date is no longer empty.
  EXPECT_FALSE(fx.Data().VD_HEAD.FieldByName(tables::col::kDdateExp).AsString().empty());
  int files = 0;
  // The iterator throws when the directory does not exist, so an export that never created it
  // fails the test here too.
  for (const auto& entry : std::filesystem::directory_iterator(fx.folder.Path("TO_BANK")))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(JournalPageTest, TheEmployeePageOpensTheEmployeesRegisterList) {
  std::string seen;
  // Must be set up before the trigger, which does not return while the list is open; the timer
  // fires inside that window's event loop. If no modal window appears, seen stays empty and the
  // check fails.
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      seen = modal->objectName().toStdString() + " " + modal->windowTitle().toStdString();
      // Closing the window is what lets trigger() return.
      static_cast<QDialog*>(modal)->reject();
    }
  });
  fx.Window().Actions().PersonalShowReestr->trigger();
  EXPECT_EQ(seen, "form_person_reestr_list Просмотр реестров по сотруднику");
}

}  // namespace
