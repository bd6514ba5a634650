// New and Edit of the employee pages through the real editor window, over a
// command context without the main window: what is written where, which
// record Edit changes, what is left alone, and the hint against double entry.
#include "employees/ui/employee_editor_commands.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "employees/double_entry.h"
#include "employees/employee_record.h"
#include "employees/ui/unit_editor_person.h"
#include "framework/widgets/db_grid.h"
#include "tests/core/command_fixture.h"
#include "tests/core/qt_app_helper.h"
#include "tests/employees/employee_fixture.h"

namespace {

namespace col = tables::col;
using employees::EmployeeValues;
using employees::Tform_editor_person;

// Organization numbers are texts with leading zeros and are compared as such with the column.
constexpr const char* kOrgA = "0001";
constexpr const char* kOrgB = "0002";
// The page in front decides which list the commands work on: the working one over PS_DATABASE1 or
// the archive over PS_DATABASE2.
constexpr int kEmployeePage = 0;
constexpr int kArchivePage = 1;

// The two employee lists, over the views of a data side.
struct Lists {
  // Both grids show the same two columns over different datasets of main. The grids are given the
  // addresses of these datasets, so main has to live longer than a Lists object.
  explicit Lists(core::MainData& main) {
    const std::vector<widgets::GridColumn> columns = {{QStringLiteral("Фамилия"), col::kLastName},
                                                      {QStringLiteral("Город"), col::kCity}};
    working.SetDataSet(&main.PS_DATABASE1, columns);
    archive.SetDataSet(&main.PS_DATABASE2, columns);
  }
  widgets::DbGrid working;
  widgets::DbGrid archive;
};

// A test first prepares the folder with organizations and employees, then calls Open(), sets the
// user's behaviour with Answer() and runs a command. Results are read back from the table itself
// and not from what the commands hold.
class EditorCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::EnsureQtApplication(); }

  // Called by each test and not by SetUp, so that the records stored before are already in the
  // lists. fx.Open() comes first, because main and ctx are used right after it.
  void Open() {
    fx.Open();
    fx.window->page = kEmployeePage;
    lists = std::make_unique<Lists>(*fx.main);
    commands = std::make_unique<employees::EmployeeEditorCommands>(*fx.ctx, lists->working, lists->archive);
  }

  // Stores an employee as another writer would; returns its record number.
  std::int64_t Store(const EmployeeValues& v, const char* org, bool archived = false, const char* citizen = nullptr) {
    // Opens a table component of its own, so the commands meet a record they did not write. The
    // archive mark and a differing residency letter are set by a second edit, after the append has
    // written the values.
    const auto table = test::OpenEmployees(fx.folder.Dir());
    const std::int64_t n = employees::AppendEmployee(*table, v, org);
    if (archived || citizen) {
      table->Edit();
      if (archived) table->FieldByName(col::kDeleted).SetAsString("*");
      if (citizen) table->FieldByName(col::kCitizen).SetAsString(citizen);
      table->Post();
    }
    return n;
  }

  // A column of record n, read through a component of its own.
  std::string Column(std::int64_t n, const char* column) const {
    const auto table = test::OpenEmployees(fx.folder.Dir());
    table->SetRecNo(n);
    // Makes sure that the table really stands on record n; otherwise the column of some other
    // record would be returned.
    EXPECT_EQ(table->RecNo(), n);
    return table->FieldByName(column).AsString();
  }

  std::int64_t RecordCount() const { return test::OpenEmployees(fx.folder.Dir())->RecordCount(); }

  // The editor as the user leaves it: change() types, then Save or Cancel.
  void Answer(std::function<void(Tform_editor_person&)> change, bool save = true) {
    // Stands in for showing the dialog. The lambda runs later, inside PersonalNew or PersonalEdit,
    // so change and save are captured by value. It stays in force for further commands until
    // Answer() is called again. Returning false means Cancel.
    commands->SetEditorRunner([this, change, save](Tform_editor_person& editor) {
      ++shown;
      caption = editor.windowTitle().toStdString();
      if (change) change(editor);
      if (!save) return false;
      // Presses the real button, so the editor's checks run; a form they refuse yields false and
      // counts as not saved.
      editor.btnSave->click();
      return editor.result() == QDialog::Accepted;
    });
  }

  static void SetCity(Tform_editor_person& editor, const char* city) {
    editor.edtCITY->setText(QString::fromUtf8(city));
  }

  // The lists and commands refer to objects inside fx, so fx is declared first and destroyed last.
  test::CommandFixture fx;
  std::unique_ptr<Lists> lists;
  std::unique_ptr<employees::EmployeeEditorCommands> commands;
  int shown = 0;
  std::string caption;
};

TEST_F(EditorCommandsTest, NewEmployeeIsAppendedToTheCurrentOrganization) {
  fx.folder.AddOrganization(kOrgA, "ООО Ромашка");
  Open();
  std::string residency;
  Answer([&residency](Tform_editor_person& editor) {
    // Read before Fill replaces the starting values, so this is the residency the command itself
    // put into a new form.
    residency = editor.edtCITIZEN->text().toStdString();
    EmployeeValues v = test::ValidValues();
    v.latinFirstName = "PETR";
    v.latinLastName = "PETROV";
    editor.Fill(v);
  });
  commands->PersonalNew();
  EXPECT_EQ(caption, "Новый сотрудник");
  EXPECT_EQ(residency, "Р");
  ASSERT_EQ(RecordCount(), 1);
  // The organization is not a value of the editor: the command adds the current one when it
  // appends the record.
  EXPECT_EQ(Column(1, col::kNumReestrLower), kOrgA);
  EXPECT_EQ(Column(1, col::kLastName), "ИВАНОВ");
  EXPECT_EQ(Column(1, col::kEName), "PETR");
  EXPECT_EQ(Column(1, col::kEFName), "PETROV");
  EXPECT_EQ(Column(1, col::kCitizen), "Р");
  EXPECT_EQ(Column(1, col::kDeleted), "");
  EXPECT_EQ(Column(1, col::kSelected), "");
  // The working list must include the new record without the test reopening it.
  EXPECT_EQ(fx.main->PS_DATABASE1.RecordCount(), 1);
  // The new record is the only one, so there is no look-alike to report.
  EXPECT_TRUE(fx.info.lines().empty());
}

TEST_F(EditorCommandsTest, CancelWritesNothing) {
  fx.folder.AddOrganization(kOrgA, "ООО Ромашка");
  const std::int64_t n = Store(test::ValidValues(), kOrgA);
  Open();
  Answer([](Tform_editor_person& editor) { SetCity(editor, "Ирбит"); }, false);
  commands->PersonalNew();
  commands->PersonalEdit();
  // Both commands did show the editor, so the unchanged table below is due to Cancel and not to a
  // command that never started.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(RecordCount(), 1);
  EXPECT_EQ(Column(n, col::kCity), "Екатеринбург");
}

TEST_F(EditorCommandsTest, CardTypeIsStoredTrimmedForNewAndAsTypedForEdit) {
  struct Case {
    bool edit;
    const char* typed;
    const char* stored;
  };
  // The leading blank tells the two commands apart: " MIR" is stored as "MIR" by New but stays "
  // MIR" after Edit. "VISA" gives the same result both ways.
  const Case cases[] = {
      {false, " MIR", "MIR"}, {false, "VISA", "VISA"}, {true, " MIR", " MIR"}, {true, "VISA", "VISA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit ? "Edit" : "New") + " '" + c.typed + "'");
    // Each case gets a folder of its own, so the table ends with exactly one record and the
    // freshly opened reader below stands on it.
    test::CommandFixture local;
    local.folder.AddOrganization(kOrgA, "ООО Ромашка");
    if (c.edit) {
      const auto table = test::OpenEmployees(local.folder.Dir());
      employees::AppendEmployee(*table, test::ValidValues(), kOrgA);
    }
    local.Open();
    Lists localLists(*local.main);
    employees::EmployeeEditorCommands callers(*local.ctx, localLists.working, localLists.archive);
    callers.SetEditorRunner([&c](Tform_editor_person& editor) {
      // An empty last name marks the form of New, which needs valid values before Save accepts it.
      // Edit comes with the stored employee already filled in.
      if (editor.edtLAST_NAME->text().isEmpty()) editor.Fill(test::ValidValues());
      editor.cmbCARD_TYPE->setEditText(QString::fromUtf8(c.typed));
      editor.btnSave->click();
      return editor.result() == QDialog::Accepted;
    });
    c.edit ? callers.PersonalEdit() : callers.PersonalNew();
    const auto table = test::OpenEmployees(local.folder.Dir());
    ASSERT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->FieldByName(col::kCknNum).AsString(), c.stored);
  }
}

TEST_F(EditorCommandsTest, EditingAnArchivedEmployeeOfAnotherOrganizationKeepsItArchivedUnderTheCurrentOne) {
  fx.folder.AddOrganization(kOrgB, "ООО Береза");  // the first, so the current one
  fx.folder.AddOrganization(kOrgA, "ООО Ромашка");
  const std::int64_t n = Store(test::ValidValues(), kOrgA, true);
  Open();
  // The rest of the test depends on the current organization differing from the one the employee
  // was stored under.
  ASSERT_EQ(fx.main->CurrentOrganizationNumber(), kOrgB);
  fx.window->page = kArchivePage;
  Answer([](Tform_editor_person& editor) { SetCity(editor, "Ирбит"); });
  commands->PersonalEdit();
  EXPECT_EQ(caption, "Редактирование");
  EXPECT_EQ(Column(n, col::kCity), "Ирбит");
  // Saving moves the employee to the current organization, from 0001 to 0002, while the archive
  // mark stays as it was.
  EXPECT_EQ(Column(n, col::kNumReestrLower), kOrgB);
  EXPECT_EQ(Column(n, col::kDeleted), "*");
  EXPECT_EQ(fx.main->PS_DATABASE2.RecordCount(), 1);
  // The archive list was brought up to date as well, and the employee did not slip into the
  // working list.
  EXPECT_EQ(fx.main->PS_DATABASE2.FieldByName(col::kCity).AsString(), "Ирбит");
  EXPECT_TRUE(fx.main->PS_DATABASE1.IsEmpty());
}

// Namesakes share the key; each row of the list edits its own record, and the
// list keeps the focused row after it is reopened.
TEST_F(EditorCommandsTest, NamesakesAreEachEditedThroughTheirOwnRow) {
  fx.folder.AddOrganization(kOrgA, "ООО Ромашка");
  EmployeeValues v = test::ValidValues();
  v.city = "Первый";
  const std::int64_t first = Store(v, kOrgA);
  v.city = "Второй";
  const std::int64_t second = Store(v, kOrgA);
  Open();
  // A filter another part left on the data module's dataset is no hindrance.
  fx.main->Dm().PS_DATABASE.SetFilter("LAST_NAME = 'НИКТО'");
  fx.main->Dm().PS_DATABASE.SetFiltered(true);
  widgets::DbGrid& grid = lists->working;
  // Starts with the second row: a search by key alone would stop at the first namesake and change
  // the wrong record.
  for (int row : {1, 0}) {
    grid.SetFocusedRowIndex(row);
    // The record number is taken from the list before the edit, as the list is reopened during it.
    const std::int64_t n = fx.main->PS_DATABASE1.RecNo();
    const std::string city = "СТРОКА " + std::to_string(row);
    Answer([city](Tform_editor_person& editor) { SetCity(editor, city.c_str()); });
    commands->PersonalEdit();
    EXPECT_EQ(Column(n, col::kCity), city);
    EXPECT_EQ(grid.FocusedRowIndex(), row);
    EXPECT_EQ(fx.main->PS_DATABASE1.RecNo(), n);
    // The command must leave the data module's dataset closed, after every edit and not just the
    // first.
    EXPECT_FALSE(fx.main->Dm().PS_DATABASE.Active());
  }
  // Checked once more after both edits, since the second one might have overwritten the first.
  EXPECT_EQ(Column(first, col::kCity), "СТРОКА 0");
  EXPECT_EQ(Column(second, col::kCity), "СТРОКА 1");
}

// Another copy of the program renames the employee: before Edit looks the
// record up (the editor is not shown), or while the editor is open (the
// editor's changes are not written).
TEST_F(EditorCommandsTest, EditLeavesARecordAloneThatNoLongerCarriesTheKey) {
  for (bool whileOpen : {false, true}) {
    SCOPED_TRACE(whileOpen ? "while the editor is open" : "before Edit");
    test::CommandFixture local;
    local.folder.AddOrganization(kOrgA, "ООО Ромашка");
    // Stays open for the whole case and plays the other copy of the program.
    const auto table = test::OpenEmployees(local.folder.Dir());
    const std::int64_t n = employees::AppendEmployee(*table, test::ValidValues(), kOrgA);
    local.Open();
    Lists localLists(*local.main);  // the list shows the employee as stored now
    const auto rename = [&table, n] {
      table->SetRecNo(n);
      table->Edit();
      table->FieldByName(col::kLastName).SetAsString("ПЕТРОВ");
      table->Post();
    };
    // The list was loaded before this rename, so its row still carries the old name and no longer
    // agrees with the record.
    if (!whileOpen) rename();
    employees::EmployeeEditorCommands callers(*local.ctx, localLists.working, localLists.archive);
    int runs = 0;
    callers.SetEditorRunner([&](Tform_editor_person& editor) {
      ++runs;
      // Runs only in the case with the open editor; in the other case the runner must not be
      // called at all, which the count of runs proves.
      rename();
      SetCity(editor, "Ирбит");
      editor.btnSave->click();
      return editor.result() == QDialog::Accepted;
    });
    callers.PersonalEdit();
    EXPECT_EQ(runs, whileOpen ? 1 : 0);
    const auto reader = test::OpenEmployees(local.folder.Dir());
    reader->SetRecNo(n);
    EXPECT_EQ(reader->FieldByName(col::kLastName).AsString(), "ПЕТРОВ");
    // The editor accepted "Ирбит", but the record now belongs to another name, so the old city has
    // to remain.
    EXPECT_EQ(reader->FieldByName(col::kCity).AsString(), "Екатеринбург");
    EXPECT_FALSE(local.main->Dm().PS_DATABASE.Active());
    EXPECT_TRUE(local.info.lines().empty());
  }
}

TEST_F(EditorCommandsTest, AStoredResidencyThatDisagreesWithTheRuleIsReplacedOnSave) {
  fx.folder.AddOrganization(kOrgA, "ООО Ромашка");
  // The valid values lead to "Р" by the rule, so the stored "Н" contradicts it.
  const std::int64_t n = Store(test::ValidValues(), kOrgA, false, "Н");
  Open();
  std::string shownResidency, shownCode;
  // The user changes nothing and only presses Save; the corrected letter must be written all the
  // same, and the department code must survive.
  Answer([&](Tform_editor_person& editor) {
    shownResidency = editor.edtCITIZEN->text().toStdString();
    shownCode = editor.edtDOC_PODR->text().toStdString();
  });
  commands->PersonalEdit();
  EXPECT_EQ(shownResidency, "Р");
  EXPECT_EQ(shownCode, test::ValidValues().docPodr);
  EXPECT_EQ(Column(n, col::kCitizen), "Р");
  EXPECT_EQ(Column(n, col::kDocPodr), test::ValidValues().docPodr);
}

// Another copy of the program (or the bank's import) writes the employee's
// account, card type or city while the editor is open; then Save.
TEST_F(EditorCommandsTest, SaveWritesWhatTheUserChangedKeepsWhatOthersChangedAndAsksWhenBothDid) {
  // Three different accounts in a valid form, so that Save is never refused because of the account
  // itself.
  const std::string stored = test::ValidAccount("12345"), mine = test::ValidAccount("11111"),
                    theirs = test::ValidAccount("22222");
  // The question names the field, then the value the other copy stored, then the user's own.
  const std::string question =
      "В другой копии программы изменено поле «Номер счета»: «" + theirs + "». Сохранить ваше значение «" + mine + "»?";
  struct Case {
    const char* what;
    std::string typedAccount;  // "" : the user leaves the account
    std::string theirAccount;  // the other copy's account
    std::vector<bool> answers;
    std::vector<std::string> questions;
    std::string account;  // stored afterwards
  };
  // A question is expected only when both sides changed the account and to different values.
  // Untouched by the user, their account stays; equal entries need no decision. When asked, "no"
  // keeps theirs and "yes" writes the user's.
  for (const Case& c : std::vector<Case>{
           {"the import fills the account, the user changes the city", "", theirs, {}, {}, theirs},
           {"both change the account, the user keeps theirs", mine, theirs, {false}, {question}, theirs},
           {"both change the account, the user keeps his", mine, theirs, {true}, {question}, mine},
           {"both type the same account", mine, mine, {}, {}, mine},
       }) {
    SCOPED_TRACE(c.what);
    test::CommandFixture local;
    local.folder.AddOrganization(kOrgA, "ООО Ромашка");
    const auto table = test::OpenEmployees(local.folder.Dir());
    const std::int64_t n = employees::AppendEmployee(*table, test::ValidValues(), kOrgA);
    local.Open();
    Lists localLists(*local.main);
    // The answers are queued beforehand; UnusedAnswers() below shows that each one was asked for.
    for (bool yes : c.answers) local.messages.Answer(yes);
    employees::EmployeeEditorCommands callers(*local.ctx, localLists.working, localLists.archive);
    callers.SetEditorRunner([&](Tform_editor_person& editor) {
      // This write happens after the editor was filled, so the form still holds the old values.
      // Card type and street are changed in every case and never touched by the user, so both must
      // survive Save.
      table->SetRecNo(n);
      table->Edit();
      table->FieldByName(col::kNCard).SetAsString(c.theirAccount);
      table->FieldByName(col::kCknNum).SetAsString("VISA");
      table->FieldByName(col::kStreet).SetAsString("Мира");
      table->Post();
      SetCity(editor, "Ирбит");
      if (!c.typedAccount.empty()) editor.edtACCNUM->setText(QString::fromStdString(c.typedAccount));
      editor.btnSave->click();
      return editor.result() == QDialog::Accepted;
    });
    callers.PersonalEdit();
    EXPECT_EQ(local.messages.Texts(widgets::ScriptedMessages::Kind::Question), c.questions);
    EXPECT_EQ(local.messages.UnusedAnswers(), 0u);
    const auto reader = test::OpenEmployees(local.folder.Dir());
    reader->SetRecNo(n);
    EXPECT_EQ(reader->FieldByName(col::kNCard).AsString(), c.account);
    EXPECT_EQ(reader->FieldByName(col::kCknNum).AsString(), "VISA");
    EXPECT_EQ(reader->FieldByName(col::kStreet).AsString(), "Мира");
    EXPECT_EQ(reader->FieldByName(col::kCity).AsString(), "Ирбит");
    // A column that neither side changed must come through the merge as it was.
    EXPECT_EQ(reader->FieldByName(col::kLastName).AsString(), "ИВАНОВ");
  }
}

// The information line names the other record; the save itself goes on.
TEST_F(EditorCommandsTest, SavingALookAlikeOfAnotherRecordTellsTheInformationWindow) {
  fx.folder.AddOrganization(kOrgA, "ООО Ромашка");
  EmployeeValues archived = test::ValidValues();
  archived.lastName = "СИДОРОВ";
  archived.firstName = "ПЁТР";
  archived.secondName = "";
  archived.birthday = *data::Date::FromYmd(1970, 1, 2);
  // This record keeps the SNILS of ValidValues() but has other names and another birth date, so
  // only the SNILS can link it to the new employee below.
  Store(archived, kOrgB, true);
  EmployeeValues other = test::ValidValues();
  other.snils = "00000000000";  // valid, and shared with no one
  const std::int64_t namesake = Store(other, kOrgA);
  Open();

  // New, with the SNILS of the archived employee of another organization.
  Answer([](Tform_editor_person& editor) {
    EmployeeValues v = test::ValidValues();
    v.lastName = "КУЗНЕЦОВ";
    editor.Fill(v);
  });
  commands->PersonalNew();
  ASSERT_EQ(fx.info.lines().size(), 1u);
  // Only the end of the line is compared. The empty second name must leave no blank before the
  // comma, and the ending in brackets tells that the record is archived.
  EXPECT_TRUE(fx.info.lines()[0].ends_with(std::string(employees::kDoubleEntryPrefix) +
                                           "СИДОРОВ ПЁТР, организация 0002 (архив)"))
      << fx.info.lines()[0];
  // The hint does not stop the save: the new employee is the third record.
  EXPECT_EQ(RecordCount(), 3);

  // Edit of the other employee, renamed to the new one's names (same birth date).
  fx.main->PS_DATABASE1.SetRecNo(namesake);
  // The list was reopened after New, so the test makes sure that Edit will work on the right
  // employee.
  ASSERT_EQ(fx.main->PS_DATABASE1.RecNo(), namesake);
  // The SNILS of this employee is not shared with the new one, so the second line can only come
  // from the equal names and birth date. The record found is not archived, hence no ending in
  // brackets.
  Answer([](Tform_editor_person& editor) { editor.edtLAST_NAME->setText(QStringLiteral("КУЗНЕЦОВ")); });
  commands->PersonalEdit();
  ASSERT_EQ(fx.info.lines().size(), 2u);
  EXPECT_TRUE(fx.info.lines()[1].ends_with("КУЗНЕЦОВ ИВАН ИВАНОВИЧ, организация 0001")) << fx.info.lines()[1];
}

}  // namespace
