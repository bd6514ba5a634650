// The per-employee register list over a fresh program folder: what it lists
// and in which order, opening a register from it in the editor, and saving
// from there.
#include "registers/ui/unit_person_reestr_list.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <cerrno>
#include <optional>

#include "core/catalog/table_catalog.h"
#include "editor_window_helper.h"
#include "engine/dbf_os_fault.h"
#include "framework/widgets/date_box.h"
#include "framework/widgets/db_grid.h"
#include "registers/register_rows.h"
#include "registers/ui/person_reestr_command.h"
#include "registers/ui/register_rows_grid.h"
#include "registers/ui/register_rows_model.h"
#include "registers/ui/unit_zpreestr_editor.h"
#include "tests/core/command_fixture.h"
#include "tests/core/qt_app_helper.h"
#include "tests/registers/register_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

namespace col = tables::col;
using registers::Tform_person_reestr_list;
using registers::Tform_zpreestr_editor;
using testsupport::Day;

// The account of the test employee. Rows carrying it together with his names are the ones the list
// should find.
constexpr const char* kAccount = "40817810000000000001";

class PersonReestrListTest : public ::testing::Test {
 protected:
  // Adds a single employee, who is therefore the current one when the command runs.
  PersonReestrListTest() {
    test::EnsureQtApplication();
    fx.folder.AddOrganization("0012", "ООО Ромашка");
    test::AddPerson(fx.folder, {.org = "0012", .lastName = "ИВАНОВ", .firstName = "ИВАН", .ncard = kAccount});
  }

  // The defaults are the employee's own first name and account, so a row with the last name ИВАНОВ
  // is his unless a test says otherwise. id is the row's own ID and pid that of its register.
  void Row(std::int32_t id, std::int32_t pid, const char* last, double summa, const char* first = "ИВАН",
           const char* ncard = kAccount) {
    test::AddStoredRow(fx.folder,
                       {.id = id, .pid = pid, .lastName = last, .firstName = first, .ncard = ncard, .summa = summa});
  }

  // Runs the command; drive() works in the list while it is open.
  void Show(const std::function<void(Tform_person_reestr_list&)>& drive) {
    // The tables are opened here, so stored records have to be added before Show() is called.
    fx.Open();
    registers::PersonalShowReestr(*fx.ctx, drive);
  }

  // Reads the view's model and not the data set, so the texts come formatted and in the order the
  // user sees.
  static std::vector<std::string> Shown(Tform_person_reestr_list& list, int column) {
    std::vector<std::string> texts;
    QAbstractItemModel* model = list.cxGrid2->View()->model();
    for (int r = 0; r < model->rowCount(); ++r)
      texts.push_back(model->index(r, column).data().toString().toStdString());
    return texts;
  }

  test::CommandFixture fx;
};

TEST_F(PersonReestrListTest, ListsEveryOrganizationsRegistersNewestFirst) {
  test::AddStoredHeader(fx.folder,
                        {.id = 1, .org = "0012", .date = Day(2024, 3, 1), .number = 1, .count = 1, .sum = 100});
  // An organization that is not in the folder's list and not the current one: its register must be
  // listed all the same.
  test::AddStoredHeader(fx.folder, {.id = 2,
                                    .org = "0099",
                                    .date = Day(2024, 3, 1),
                                    .number = 2,
                                    .citizen = "Н",
                                    .comment = "Чужая",
                                    .count = 2,
                                    .sum = 1234.5});
  test::AddStoredHeader(fx.folder,
                        {.id = 3, .org = "0012", .date = Day(2024, 2, 1), .number = 7, .count = 1, .sum = 5});
  // The newest of all, so it would stand first if the name alone decided. Its row has another
  // account, and it must not appear.
  test::AddStoredHeader(fx.folder,
                        {.id = 4, .org = "0012", .date = Day(2024, 4, 1), .number = 1, .count = 1, .sum = 5});
  Row(1, 1, "ИВАНОВ", 100);
  Row(2, 2, "ИВАНОВ", 1000);
  Row(3, 3, "ИВАНОВ", 5);
  Row(4, 4, "ИВАНОВ", 5, "ИВАН", "40817810000000000002");  // an account the employee no longer has
  // The expectations sit in a callback. If the list never opened they would be skipped silently,
  // and this flag turns that into a failure.
  bool shown = false;
  Show([&](Tform_person_reestr_list& list) {
    shown = true;
    EXPECT_EQ(list.windowTitle().toStdString(), registers::kPersonRegistersTitle);
    using L = Tform_person_reestr_list;
    // The newest date comes first, and of the two registers of 01.03.2024 number 2 stands before
    // number 1.
    EXPECT_EQ(Shown(list, L::kDate), (std::vector<std::string>{"01.03.2024", "01.03.2024", "01.02.2024"}));
    EXPECT_EQ(Shown(list, L::kNumber), (std::vector<std::string>{"2", "1", "7"}));
    EXPECT_EQ(Shown(list, L::kCitizen), (std::vector<std::string>{"Н", "Р", "Р"}));
    // The count and the sum are those of the register's header, not of the employee's rows:
    // register 2 shows 2 and 1234.5, although a single row of 1000 is stored for it.
    EXPECT_EQ(Shown(list, L::kCount), (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(Shown(list, L::kSum)[0], "1\u00a0234,50");
    EXPECT_EQ(Shown(list, L::kComment)[0], "Чужая");
  });
  EXPECT_TRUE(shown);
}

TEST_F(PersonReestrListTest, WithoutACurrentEmployeeNothingOpens) {
  // Removes the employee the constructor added. The command then has nobody to list and must
  // return without calling drive.
  fx.folder.DeleteAll(tables::files::kEmployees);
  bool shown = false;
  Show([&](Tform_person_reestr_list&) { shown = true; });
  EXPECT_FALSE(shown);
}

class OpenFromListTest : public PersonReestrListTest {
 protected:
  // The base constructor has already added the employee, and Show() opens the tables later, so
  // this is the time to store the register.
  void SetUp() override {
    test::AddStoredHeader(fx.folder, {.id = 5,
                                      .org = "0099",
                                      .date = Day(2024, 3, 1),
                                      .number = 4,
                                      .citizen = "Н",
                                      .comment = "Зарплата",
                                      .kvd = "3",
                                      .exported = "02.03.2024 10:00:00",
                                      .count = 3,
                                      .sum = 600});
    // ИВАНОВ is the second of three both as stored and by name, between АНДРЕЕВ and ЯКОВЛЕВ. The
    // amounts add up to the header's 600.
    Row(1, 5, "ЯКОВЛЕВ", 100, "ЯКОВ", "40817810000000000009");
    Row(2, 5, "ИВАНОВ", 200);
    Row(3, 5, "АНДРЕЕВ", 300, "АНДРЕЙ", "40817810000000000008");
  }

  // Opens the first listed register; look() sees the editor, change() edits it.
  void OpenFirst(const std::function<void(Tform_zpreestr_editor&)>& look,
                 const std::function<bool(Tform_zpreestr_editor&)>& change) {
    // Show() returns after the list is closed, so the nested callbacks can hold look and change by
    // reference.
    Show([&](Tform_person_reestr_list& list) {
      list.SetEditorRunner([&](Tform_zpreestr_editor& editor) {
        // Shown for real, because typing into a cell needs a visible editor.
        editor.show();
        look(editor);
        return change(editor);
      });
      // Opens the list's current register, which is the single one stored. It returns once the
      // editor has been cancelled or its changes saved.
      list.OpenRegister();
      // A failed ASSERT leaves just this callback. listAfter then stays empty, and the comparison
      // in the test fails as well.
      ASSERT_EQ(list.memVD_HEAD.RecordCount(), 1);
      // Copied while the list is still open, since the reference to it is good only inside the
      // callback.
      listAfter = {Shown(list, Tform_person_reestr_list::kCount)[0], Shown(list, Tform_person_reestr_list::kSum)[0],
                   Shown(list, Tform_person_reestr_list::kComment)[0], Shown(list, Tform_person_reestr_list::kDate)[0]};
    });
  }

  std::vector<std::string> listAfter;
};

TEST_F(OpenFromListTest, TheEditorOpensLockedOnTheEmployeesRowWithoutTheKvd) {
  OpenFirst(
      [](Tform_zpreestr_editor& e) {
        EXPECT_EQ(e.windowTitle().toStdString(), "Редактирование реестра № 4 от 01.03.2024");
        EXPECT_EQ(e.Date(), Day(2024, 3, 1));
        EXPECT_FALSE(e.dedReestrDate->isEnabled());
        EXPECT_TRUE(e.Locked());
        EXPECT_EQ(e.Header().comment, "Зарплата");
        EXPECT_EQ(e.ResidenceText(), QStringLiteral("Нерезидент"));
        // isHidden() tells that the field itself was hidden, whatever the state of its window.
        EXPECT_TRUE(e.cxKVD->isHidden());
        EXPECT_TRUE(e.lblKVD->isHidden());
        // The stored value is "3", yet the field stays empty. Saving from here must therefore not
        // write the field back.
        EXPECT_EQ(e.cxKVD->text(), QString());
        EXPECT_FALSE(e.SaveEnabled());
        EXPECT_EQ(e.RowCount(), 3);
        // The cursor is on the employee's row and not on the first one, which would be ЯКОВЛЕВ in
        // the model and АНДРЕЕВ as shown.
        EXPECT_EQ(e.cxGrid1->CurrentModelRow(), 1);  // ИВАНОВ, the second shown row too
        EXPECT_EQ(e.cxGrid1->CurrentShownRow(), 1);
      },
      [](Tform_zpreestr_editor&) { return false; });
  // After Cancel the list row still has the stored values.
  EXPECT_EQ(listAfter, (std::vector<std::string>{"3", "600,00", "Зарплата", "01.03.2024"}));
}

TEST_F(OpenFromListTest, SavingUpdatesTheListRowAndTheHeaderAndKeepsTheKvd) {
  OpenFirst([](Tform_zpreestr_editor&) {},
            [](Tform_zpreestr_editor& e) {
              // The editor opens locked from the list too, so it has to be unlocked before typing.
              e.SetLocked(false);
              // Shown row 1 is ИВАНОВ. His 200 becomes 250, and the register's sum 100 + 250 + 300
              // = 650.
              test::TypeIntoCell(*e.cxGrid1, 1, registers::RegisterRowsModel::kSumma, "250");
              e.SetComment("Зарплата за март");
              e.btnSave->click();
              return e.result() == QDialog::Accepted;
            });
  EXPECT_EQ(listAfter, (std::vector<std::string>{"3", "650,00", "Зарплата за март", "01.03.2024"}));
  TDbfDataSet& head = fx.main->Dm().VD_HEAD;
  // Opened afresh, so that the checks read the header as it is stored after the save.
  head.Close();
  head.Open();
  // An ASSERT, because without the record the field checks below would look at some other
  // register.
  ASSERT_TRUE(head.Locate(col::kId, data::Value(5)));
  EXPECT_EQ(head.FieldByName(col::kPrsnCount).AsInteger(), 3);
  EXPECT_DOUBLE_EQ(head.FieldByName(col::kSumma).AsFloat(), 650);
  EXPECT_EQ(head.FieldByName(col::kComment).AsString(), "Зарплата за март");
  EXPECT_EQ(head.FieldByName(col::kCitizen).AsString(), "Н");
  // Kept although the editor had the field hidden and empty.
  EXPECT_EQ(head.FieldByName(col::kKvd).AsString(), "3");
  EXPECT_EQ(head.FieldByName(col::kINumber).AsInteger(), 4);
  // Still the register's own organization, not the current one, 0012.
  EXPECT_EQ(head.FieldByName(col::kNumReestr).AsString(), "0099");
  EXPECT_EQ(head.FieldByName(col::kDdateExp).AsString(), "02.03.2024 10:00:00");
  head.Close();
  const std::vector<registers::RowInput> rows = registers::LoadRegisterRows(fx.main->Dm(), 5);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].lastName, "ИВАНОВ");
  EXPECT_EQ(rows[1].summa, 250);
}

// The disk fills during the save: the editor comes back with the amount typed,
// the list row and the stored register stay as they were.
TEST_F(OpenFromListTest, AFailedSaveLeavesTheRegisterAndItsListRowAndBringsTheEditorBack) {
  // Both files in one string, so that a single comparison covers the header and the rows to the
  // byte.
  const auto stored = [&] {
    return testsupport::ReadBytes(fx.folder.Path(tables::files::kHeaders)) +
           testsupport::ReadBytes(fx.folder.Path(tables::files::kRows));
  };
  const std::string before = stored();
  DbfFaultOs os;
  const DbfOsInstalled installed(os);
  // Destroyed before installed and os, because it is declared after them, and also when an ASSERT
  // returns early. The tables are thus closed while os still exists.
  struct AtEnd {
    std::function<void()> run;
    ~AtEnd() { run(); }
  } closedFirst{[this] {  // the files opened through os are closed before it goes
    fx.ctx.reset();
    fx.window.reset();
    fx.main.reset();
  }};
  int runs = 0;
  std::vector<std::optional<double>> amounts;
  OpenFirst([](Tform_zpreestr_editor&) {},
            [&](Tform_zpreestr_editor& e) {
              if (++runs == 1) {
                e.SetLocked(false);
                test::TypeIntoCell(*e.cxGrid1, 1, registers::RegisterRowsModel::kSumma, "250");
                // Armed after the typing and right before Save, so that the fault meets the writes
                // of the save.
                os.Arm({DbfOsOp::Write}, 3, ENOSPC);
                e.btnSave->click();
                return e.result() == QDialog::Accepted;
              }
              // The second run reads the rows that came back and cancels, so nothing is saved
              // after the failure.
              os.Disarm();
              for (const registers::RowInput& r : e.Rows()) amounts.push_back(r.summa);
              return false;
            });
  // Makes sure that a write did fail; otherwise the unchanged files below would prove nothing.
  ASSERT_TRUE(os.Fired());
  EXPECT_EQ(runs, 2);
  // The model keeps the stored order, so the typed 250 stands second. The stored value there is
  // still 200.
  EXPECT_EQ(amounts, (std::vector<std::optional<double>>{100, 250, 300}));
  const std::vector<std::string> errors = fx.messages.Texts(widgets::ScriptedMessages::Kind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Реестр не сохранён: ")) << errors[0];
  // The list row must not run ahead of the tables: it keeps 600,00 and not the 650,00 of the
  // failed save.
  EXPECT_EQ(listAfter, (std::vector<std::string>{"3", "600,00", "Зарплата", "01.03.2024"}));
  EXPECT_EQ(stored(), before);
}

}  // namespace
