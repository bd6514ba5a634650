// The journal's commands over a fresh program folder, without the main
// window: New, Edit, Copy and Delete with what the editor shows and what is
// written, the numbering, the IDs, the questions, and the crediting export.
#include "registers/ui/journal_commands.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/catalog/table_catalog.h"
#include "core/identifiers.h"
#include "editor_window_helper.h"
#include "engine/dbf_os_fault.h"
#include "framework/widgets/date_box.h"
#include "framework/widgets/lookup_box.h"
#include "registers/register_rows.h"
#include "registers/ui/register_rows_grid.h"
#include "registers/ui/unit_zpreestr_editor.h"
#include "tests/core/command_fixture.h"
#include "tests/core/qt_app_helper.h"
#include "tests/registers/register_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

namespace col = tables::col;
using registers::RowInput;
using registers::Tform_zpreestr_editor;
using testsupport::Day;
using Kind = widgets::ScriptedMessages::Kind;

// Tries the ten possible last digits after first19 and returns the first 20-digit account that
// core::IsValidAccount accepts, or an empty string when none passes. The tests get a valid account
// this way without having its check digit written in.
std::string ValidAccount(const std::string& first19) {
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return "";
}

// One stored header as the tests compare it.
struct Stored {
  std::int32_t id;
  std::string org;
  // Kept as the text Date::ToText gives, for example "01.03.2024", so that expected values can be
  // written as the user reads them.
  std::string date;
  std::int32_t number;
  std::int32_t count;
  double sum;
  std::string kvd;
  // The export stamp exactly as stored; it is empty for a register that has not been exported.
  std::string exported;
  // Compares sum exactly, with no tolerance. That holds here because the sums compared are whole
  // numbers such as 100 or 350, which a double represents exactly.
  bool operator==(const Stored&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints the fields with it when a
// comparison of headers fails.
std::ostream& operator<<(std::ostream& out, const Stored& s) {
  return out << "{" << s.id << " " << s.org << " " << s.date << " №" << s.number << " " << s.count << " " << s.sum
             << " kvd " << s.kvd << " '" << s.exported << "'}";
}

class JournalCommandsTest : public ::testing::Test {
 protected:
  // Fills the folder but does not open it. A test calls Open() itself, after it has added or
  // removed the stored records it needs.
  JournalCommandsTest() {
    test::EnsureQtApplication();
    fx.folder.AddOrganization("0012", "ООО Ромашка");
    fx.folder.AddOrganization("0013", "ООО Лютик");
  }

  // The commands work on the context that fx.Open() makes, so that call has to come first. The
  // clock stays tied to this fixture's object: a later clock.Set() changes the time the commands
  // see.
  void Open() {
    fx.Open();
    commands = std::make_unique<registers::JournalCommands>(*fx.ctx);
    commands->SetClipboardWriter({});
    commands->SetClock(clock);
  }

  // The editor, as the user leaves it: fill() changes it, then Save (the
  // first time only) or Cancel.
  void Answer(std::function<void(Tform_zpreestr_editor&)> fill, bool save = true) {
    // Stands in for the modal dialog: a command calls it with the prepared editor, and false means
    // the user cancelled. fill and save are captured by value because Answer() has returned by the
    // time a command runs this.
    commands->SetEditorRunner([this, fill, save](Tform_zpreestr_editor& editor) {
      ++runs;
      // Taken before fill() changes anything, so seen holds what the command put into the editor.
      // Another run overwrites it.
      seen = Look(editor);
      if (fill) fill(editor);
      // A failed save makes the command show the editor again. Cancelling from the second run on
      // ends that loop instead of saving for ever.
      if (!save || runs > 1) return false;
      // click() does nothing on a disabled button, so a test that expects a save must have Save
      // enabled by now, through the command or through fill().
      editor.btnSave->click();
      return editor.result() == QDialog::Accepted;
    });
    // The count starts again with each Answer(), not with each command. Two commands after one
    // Answer() share it, and the second would be cancelled.
    runs = 0;
  }

  // A new register of the current organization on day with one row.
  void New(data::Date day, double amount = 100) {
    // Captures day and amount by value. Calling Answer() anew for each register also resets runs,
    // so that several New() calls in a row can all save.
    Answer([=](Tform_zpreestr_editor& e) {
      e.SetDate(day);
      e.SetResidenceCode("Р");
      e.SetRows({test::EditorRow("ИВАНОВ", amount)});
      e.SetSaveEnabled(true);  // as the picker's adding does
    });
    commands->JournNew();
  }

  // What the editor showed when it opened.
  struct Look {
    std::string title, date, comment, kvd, residence;
    bool locked = false, saveEnabled = false, residenceEnabled = false;
    std::vector<std::string> rows;  // "LAST_NAME summa vzs" in the editor's order
    Look() = default;
    explicit Look(Tform_zpreestr_editor& e)
        : title(e.windowTitle().toStdString()),
          date(e.Date().ToText()),
          comment(e.Header().comment),
          kvd(e.Header().kvd),
          residence(e.ResidenceCode()),
          locked(e.Locked()),
          saveEnabled(e.SaveEnabled()),
          residenceEnabled(e.lcbDICT_RESIDENT->isEnabled()) {
      // An empty amount shows as "-", which keeps it apart from a zero. A row given only an amount
      // of 100 reads "ИВАНОВ 100 -" here, and "ИВАНОВ 100 0" once it has been stored and loaded.
      for (const RowInput& r : e.Rows())
        rows.push_back(r.lastName + " " + (r.summa ? data::FloatText(*r.summa) : "-") + " " +
                       (r.vzs ? data::FloatText(*r.vzs) : "-"));
    }
  };

  std::vector<Stored> Headers() {
    // This walks the data module's VD_HEAD. CurrentId() reads fx.main->VD_HEAD instead, and tests
    // call it after Headers() and still expect the saved register there.
    TDbfDataSet& head = fx.main->Dm().VD_HEAD;
    // Closing and opening again starts the reading afresh whatever state the data set was left in;
    // it is closed again at the end.
    head.Close();
    head.Open();
    std::vector<Stored> all;
    for (head.First(); !head.Eof(); head.Next())
      all.push_back({head.FieldByName(col::kId).AsInteger(), head.FieldByName(col::kNumReestr).AsString(),
                     head.FieldByName(col::kDdate).AsDate().ToText(), head.FieldByName(col::kINumber).AsInteger(),
                     head.FieldByName(col::kPrsnCount).AsInteger(), head.FieldByName(col::kSumma).AsFloat(),
                     head.FieldByName(col::kKvd).AsString(), head.FieldByName(col::kDdateExp).AsString()});
    head.Close();
    return all;
  }

  // The stored rows of register id: "LAST_NAME summa vzs", in table order.
  std::vector<std::string> RowsOf(std::int32_t id) {
    std::vector<std::string> rows;
    // An amount still empty in the table would show as -1, so the zeros the tests expect are zeros
    // really loaded and not a default of this helper.
    for (const RowInput& r : registers::LoadRegisterRows(fx.main->Dm(), id))
      rows.push_back(r.lastName + " " + data::FloatText(r.summa.value_or(-1)) + " " +
                     data::FloatText(r.vzs.value_or(-1)));
    return rows;
  }

  // The ID at the journal's cursor, which shows where a command has left the current record.
  std::int32_t CurrentId() { return fx.main->VD_HEAD.FieldByName(col::kId).AsInteger(); }

  // Members are destroyed in reverse order, so commands goes before the clock and the context it
  // uses. Keep it declared after both.
  test::CommandFixture fx;
  // Gives the expected values their "today": the date of a new register, the 20240315 in the
  // export file's name and the export stamp.
  core::FixedClock clock{{2024, 3, 15, 10, 30, 0}};
  std::unique_ptr<registers::JournalCommands> commands;
  int runs = 0;
  Look seen;
};

TEST_F(JournalCommandsTest, NewOpensAnEmptyUnlockedRegisterOfToday) {
  Open();
  // With no fill and no save the editor is looked at and cancelled, so seen shows the bare
  // defaults.
  Answer(nullptr, /*save=*/false);
  commands->JournNew();
  EXPECT_EQ(seen.title, "Новый реестр");
  EXPECT_EQ(seen.date, "15.03.2024");
  EXPECT_TRUE(seen.rows.empty());
  EXPECT_EQ(seen.residence, "");
  EXPECT_TRUE(seen.residenceEnabled);
  EXPECT_EQ(seen.comment, "");
  EXPECT_EQ(seen.kvd, "");
  EXPECT_FALSE(seen.locked);
  // An empty register cannot be saved yet. New() therefore has to enable Save itself after it sets
  // the rows.
  EXPECT_FALSE(seen.saveEnabled);
  EXPECT_TRUE(Headers().empty());  // cancelled: nothing written
}

TEST_F(JournalCommandsTest, NumbersRestartPerOrganizationAndDayWhileIdsRunOverAll) {
  Open();
  const data::Date day = Day(2024, 3, 1), next = Day(2024, 3, 2);
  New(day);
  New(day);
  // Changes the current organization, which decides both the owner of the next register and the
  // sequence its number comes from.
  fx.window->SetSelectorText("ООО Лютик");
  New(day);
  fx.window->SetSelectorText("ООО Ромашка");
  New(next);
  // Goes back to the first day after a register of the next one. The number must come from the
  // registers of that organization and day, not from the register saved last.
  New(day);
  // Register 5 gets number 3 because 0012 already has numbers 1 and 2 on 01.03.2024. Register 3
  // belongs to 0013 and register 4 to another day, so neither counts, while the ID runs on through
  // all of them.
  EXPECT_EQ(Headers(), (std::vector<Stored>{{1, "0012", "01.03.2024", 1, 1, 100, "", ""},
                                            {2, "0012", "01.03.2024", 2, 1, 100, "", ""},
                                            {3, "0013", "01.03.2024", 1, 1, 100, "", ""},
                                            {4, "0012", "02.03.2024", 1, 1, 100, "", ""},
                                            {5, "0012", "01.03.2024", 3, 1, 100, "", ""}}));
  // The register saved is the journal's current one.
  EXPECT_EQ(CurrentId(), 5);
  // The second amount was left empty in the editor and comes back from the table as 0.
  EXPECT_EQ(RowsOf(5), std::vector<std::string>{"ИВАНОВ 100 0"});
}

TEST_F(JournalCommandsTest, TheHighestIdIsReusedAfterItsDeletionWithoutItsRows) {
  Open();
  New(Day(2024, 3, 1), 100);
  New(Day(2024, 3, 1), 200);
  ASSERT_EQ(CurrentId(), 2);
  // The answer has to be in place before the command runs, because the question is asked and
  // answered within the call.
  fx.messages.Answer(true);
  commands->JournDelete();
  EXPECT_EQ(fx.messages.Texts(Kind::Question), std::vector<std::string>{"Удалить реестр № 2 от 01.03.2024"});
  EXPECT_EQ(Headers().size(), 1u);
  EXPECT_TRUE(RowsOf(2).empty());
  // With register 2 gone the highest ID is 1, so the new register becomes 2 again. Rows left
  // behind by the deleted one would now belong to it.
  New(Day(2024, 3, 1), 300);
  EXPECT_EQ(Headers().back(), (Stored{2, "0012", "01.03.2024", 2, 1, 300, "", ""}));
  // One row of 300: had the deletion kept the old rows, ИВАНОВ with 200 would be listed as well.
  EXPECT_EQ(RowsOf(2), std::vector<std::string>{"ИВАНОВ 300 0"});
}

TEST_F(JournalCommandsTest, DeleteOnNoChangesNothing) {
  Open();
  New(Day(2024, 3, 1));
  fx.messages.Answer(false);
  commands->JournDelete();
  EXPECT_EQ(Headers().size(), 1u);
  EXPECT_EQ(RowsOf(1).size(), 1u);
}

TEST_F(JournalCommandsTest, WithoutAnOrganizationNewAndCopySaySoAndWriteNothing) {
  // Removes the two organizations the constructor added, so that there is none to choose.
  fx.folder.DeleteAll(tables::files::kOrganizations);
  // Gives Copy a register to work on. On an empty journal Copy returns without a word, and the
  // expected notice would not come.
  test::AddStoredHeader(fx.folder, {.id = 1, .org = "", .date = Day(2024, 3, 1), .number = 1, .count = 1, .sum = 5});
  Open();
  Answer([](Tform_zpreestr_editor&) {});
  commands->JournNew();
  commands->JournCopy();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(fx.messages.Texts(Kind::Info), (std::vector<std::string>{core::kNoOrganization, core::kNoOrganization}));
  EXPECT_EQ(Headers().size(), 1u);
}

TEST_F(JournalCommandsTest, EditShowsTheRegisterLockedAndKeepsItsIdNumberAndStamp) {
  // The ID, the number and the row IDs all differ, so a value taken from the wrong field shows up
  // in the comparisons below.
  test::AddStoredHeader(fx.folder, {.id = 7,
                                    .org = "0012",
                                    .date = Day(2024, 2, 29),
                                    .number = 4,
                                    .citizen = "Н",
                                    .comment = "Зарплата",
                                    .kvd = "2",
                                    .exported = "01.03.2024 09:00:00",
                                    .count = 2,
                                    .sum = 300});
  test::AddStoredRow(fx.folder, {.id = 11, .pid = 7, .lastName = "СМИТ", .summa = 100, .vzs = 10});
  test::AddStoredRow(fx.folder, {.id = 12, .pid = 7, .lastName = "ДОУ", .summa = 200});
  Open();
  Answer([](Tform_zpreestr_editor& e) {
    e.SetDate(Day(2024, 3, 5));
    e.SetKvd("5");
    // The register opens locked, so it is unlocked before the amount is typed.
    e.SetLocked(false);
    e.show();
    // Row 0 counts in the shown order, which is by name, although ДОУ is stored second. The rows
    // in seen and RowsOf() keep the stored order.
    test::TypeIntoCell(*e.cxGrid1, 0, 4, "250");  // ДОУ, first by name
  });
  commands->JournEdit();
  EXPECT_EQ(seen.title, "Редактирование реестра № 4 от 29.02.2024");
  EXPECT_EQ(seen.date, "29.02.2024");
  EXPECT_EQ(seen.comment, "Зарплата");
  EXPECT_EQ(seen.kvd, "2");
  EXPECT_EQ(seen.residence, "Н");
  EXPECT_TRUE(seen.locked);
  EXPECT_FALSE(seen.saveEnabled);
  EXPECT_EQ(seen.rows, (std::vector<std::string>{"СМИТ 100 10", "ДОУ 200 0"}));
  // The sum is worked out again from the rows, 100 + 250 = 350. The number stays 4 and the export
  // stamp stays too, although the date has moved to another day.
  EXPECT_EQ(Headers(), (std::vector<Stored>{{7, "0012", "05.03.2024", 4, 2, 350, "5", "01.03.2024 09:00:00"}}));
  EXPECT_EQ(RowsOf(7), (std::vector<std::string>{"СМИТ 100 10", "ДОУ 250 0"}));
  EXPECT_EQ(CurrentId(), 7);
}

TEST_F(JournalCommandsTest, ACopyOfAnExportedRegisterIsANewUnexportedOne) {
  test::AddStoredHeader(fx.folder, {.id = 3,
                                    .org = "0012",
                                    .date = Day(2024, 3, 1),
                                    .number = 1,
                                    .comment = "Аванс",
                                    .kvd = "1",
                                    .exported = "01.03.2024 12:00:00",
                                    .count = 1,
                                    .sum = 100});
  test::AddStoredRow(fx.folder, {.id = 1, .pid = 3, .lastName = "ИВАНОВ", .summa = 100, .vzs = 7});
  Open();
  // No fill is needed: a copy opens with Save enabled, so the click alone stores it.
  Answer(nullptr);
  commands->JournCopy();
  EXPECT_EQ(seen.title, "Новый реестр");
  // The copy keeps the date of its source and does not take today's. That is why it becomes number
  // 2 of 01.03.2024 below.
  EXPECT_EQ(seen.date, "01.03.2024");
  EXPECT_EQ(seen.comment, "Аванс");
  EXPECT_EQ(seen.kvd, "1");
  EXPECT_EQ(seen.residence, "Р");
  EXPECT_FALSE(seen.locked);
  EXPECT_TRUE(seen.saveEnabled);
  EXPECT_EQ(seen.rows, std::vector<std::string>{"ИВАНОВ 100 7"});
  // The source keeps its stamp and the copy starts without one, so its first export will not count
  // as a repeated one.
  EXPECT_EQ(Headers(), (std::vector<Stored>{{3, "0012", "01.03.2024", 1, 1, 100, "1", "01.03.2024 12:00:00"},
                                            {4, "0012", "01.03.2024", 2, 1, 100, "1", ""}}));
  EXPECT_EQ(RowsOf(4), std::vector<std::string>{"ИВАНОВ 100 7"});
  EXPECT_EQ(RowsOf(3), std::vector<std::string>{"ИВАНОВ 100 7"});
}

TEST_F(JournalCommandsTest, ABusyJournalBringsTheEditorBackWithItsRows) {
  Open();
  // Keeps the test short, since the first save has to wait in vain for the lock.
  commands->SetLockWait(std::chrono::milliseconds(50));
  std::vector<std::vector<std::string>> shown;
  // Held in an optional so that the runner can release it between the first save and the second.
  std::optional<core::AllocationLock> other;
  other.emplace(fx.main->Dm().FilePath(tables::files::kHeaders));
  // Answer() will not do here, as it cancels the second run. This runner saves on both: the first
  // save meets the lock, the second finds it free.
  commands->SetEditorRunner([&](Tform_zpreestr_editor& e) {
    shown.push_back(Look(e).rows);
    if (shown.size() == 1) {
      e.SetResidenceCode("Р");
      e.SetRows({test::EditorRow("ИВАНОВ", 100)});
      e.SetSaveEnabled(true);
    }
    if (shown.size() == 2) other.reset();  // the other copy is done
    e.btnSave->click();
    // False from a third run on, so that a save which keeps failing ends the test instead of
    // looping.
    return shown.size() <= 2;
  });
  commands->JournNew();
  EXPECT_EQ(fx.messages.Texts(Kind::Error), std::vector<std::string>{core::kAllocationBusyMessage});
  ASSERT_EQ(shown.size(), 2u);
  // The "-" shows that these rows came back from the editor's own data. Rows loaded from the table
  // would show 0 there.
  EXPECT_EQ(shown[1], std::vector<std::string>{"ИВАНОВ 100 -"});
  EXPECT_EQ(Headers().size(), 1u);
}

// The disk fills during Save of an edited register, and during a Delete.
TEST_F(JournalCommandsTest, AWriteThatFailsKeepsTheStoredRegisterAndBringsTheEditorBackWithItsRows) {
  test::AddStoredHeader(fx.folder,
                        {.id = 7, .org = "0012", .date = Day(2024, 2, 29), .number = 4, .count = 2, .sum = 300});
  test::AddStoredRow(fx.folder, {.id = 11, .pid = 7, .lastName = "СМИТ", .summa = 100});
  test::AddStoredRow(fx.folder, {.id = 12, .pid = 7, .lastName = "ДОУ", .summa = 200});
  // Whole files are compared, not records, so that a partial write or a changed table header is
  // noticed too.
  const std::string head = testsupport::ReadBytes(fx.folder.Path(tables::files::kHeaders));
  const std::string rows = testsupport::ReadBytes(fx.folder.Path(tables::files::kRows));
  DbfFaultOs os;
  const DbfOsInstalled installed(os);
  // Runs its function when the scope ends, also when a failed ASSERT returns early. As the last of
  // the three locals it is destroyed first, while os is still alive and installed.
  struct AtEnd {
    std::function<void()> run;
    ~AtEnd() { run(); }
  } closedFirst{[this] {  // the files opened through os are closed before it goes
    // What uses the tables goes first: the commands, then the context, the window and the main
    // module.
    commands.reset();
    fx.ctx.reset();
    fx.window.reset();
    fx.main.reset();
  }};
  // Comes after os is installed, so that the tables are opened through it and their writes can be
  // made to fail.
  Open();
  std::vector<std::vector<std::string>> shown;
  commands->SetEditorRunner([&](Tform_zpreestr_editor& e) {
    shown.push_back(Look(e).rows);
    if (shown.size() == 1) {
      e.SetRows({test::EditorRow("ВОЛКОВ", 10), test::EditorRow("ЗАЙЦЕВ", 20), test::EditorRow("ЛИСИЦЫН", 30)});
      os.Arm({DbfOsOp::Write}, 6, ENOSPC);  // part-way through the rows
    } else {
      // Compared on the second run before anything is saved again: the failed save must already
      // have been undone by the time the editor is back.
      EXPECT_EQ(testsupport::ReadBytes(fx.folder.Path(tables::files::kHeaders)), head);
      EXPECT_EQ(testsupport::ReadBytes(fx.folder.Path(tables::files::kRows)), rows);
      // The second save is meant to succeed, so the fault has to be gone before the click below.
      os.Disarm();
    }
    // Needed on both runs, since a click on a disabled Save would do nothing.
    e.SetSaveEnabled(true);
    e.btnSave->click();
    return shown.size() <= 2;
  });
  commands->JournEdit();
  // Without this the test could pass with no write having failed at all.
  ASSERT_TRUE(os.Fired());
  const std::vector<std::string> errors = fx.messages.Texts(Kind::Error);
  ASSERT_EQ(errors.size(), 1u);
  // The beginning and the end are checked separately because the part between them describes the
  // operation that failed.
  EXPECT_TRUE(errors[0].starts_with("Реестр не сохранён: не удалось ")) << errors[0];
  EXPECT_TRUE(errors[0].ends_with(". Реестры в журнале остались такими, какими были.")) << errors[0];
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], (std::vector<std::string>{"ВОЛКОВ 10 -", "ЗАЙЦЕВ 20 -", "ЛИСИЦЫН 30 -"}));
  // The retry replaced the two stored rows with the three typed ones and did not add to them.
  EXPECT_EQ(RowsOf(7), (std::vector<std::string>{"ВОЛКОВ 10 0", "ЗАЙЦЕВ 20 0", "ЛИСИЦЫН 30 0"}));

  // A new baseline: the successful retry has changed the file since the first one was read.
  const std::string saved = testsupport::ReadBytes(fx.folder.Path(tables::files::kRows));
  fx.messages.Answer(true);
  os.Arm({DbfOsOp::Write}, 1, ENOSPC);
  commands->JournDelete();
  ASSERT_TRUE(os.Fired());
  os.Disarm();
  // One error from the failed save and one from this deletion.
  EXPECT_EQ(fx.messages.Texts(Kind::Error).size(), 2u);
  EXPECT_TRUE(fx.messages.Texts(Kind::Error).back().starts_with("Реестр не удалён: не удалось записать в файл "));
  EXPECT_EQ(testsupport::ReadBytes(fx.folder.Path(tables::files::kRows)), saved);
  EXPECT_EQ(Headers().size(), 1u);
  EXPECT_EQ(CurrentId(), 7);
}

TEST_F(JournalCommandsTest, EditCopyDeleteAndExportDoNothingOnAnEmptyJournal) {
  Open();
  // Nothing should open the editor here; the runner is set so that an unexpected opening is
  // counted in runs.
  Answer([](Tform_zpreestr_editor&) {});
  commands->JournEdit();
  commands->JournCopy();
  commands->JournDelete();
  commands->N3Click();
  commands->JournalGridKey(Qt::Key_Return);
  EXPECT_EQ(runs, 0);
  // Covers every kind of message: with no current register the commands stay silent and do not
  // even ask.
  EXPECT_TRUE(fx.messages.entries().empty());
}

TEST_F(JournalCommandsTest, EnterOpensTheCurrentRegister) {
  test::AddStoredHeader(fx.folder, {.id = 1, .org = "0012", .date = Day(2024, 3, 1), .number = 1});
  Open();
  Answer(nullptr, false);
  // Another key must leave the editor closed, which shows that the handler looks at the key and
  // does not open on any press.
  commands->JournalGridKey(Qt::Key_Space);
  EXPECT_EQ(runs, 0);
  commands->JournalGridKey(Qt::Key_Return);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen.title, "Редактирование реестра № 1 от 01.03.2024");
}

class CreditExportTest : public JournalCommandsTest {
 protected:
  // Runs after the constructor has added the organizations and before the test body. The tables
  // are filled first and opened last.
  void SetUp() override {
    // The export needs this folder to be there; the last test removes it to make the export fail.
    std::filesystem::create_directories(fx.folders.toBankDir);
    good = ValidAccount("4081781000000000001");
    test::AddStoredHeader(fx.folder, {.id = 2,
                                      .org = "0012",
                                      .date = Day(2024, 3, 1),
                                      .number = 3,
                                      .comment = "Зарплата",
                                      .kvd = "1",
                                      .count = 2,
                                      .sum = 1234.5});
    test::AddStoredRow(
        fx.folder,
        {.id = 1, .pid = 2, .lastName = "ИВАНОВ", .firstName = "ИВАН", .ncard = good, .summa = 1234.5, .vzs = 0});
    // A row without an account: the export goes on without it and reports it in the log.
    test::AddStoredRow(fx.folder, {.id = 2, .pid = 2, .lastName = "ПУСТОВ", .firstName = "ИВАН", .summa = 5});
    Open();
  }

  std::string FileText() {
    // The name is made of the organization, the clock's date and the register's number: 0012,
    // 20240315 and 3. The register's own date, 01.03.2024, is not in it. Binary mode keeps the
    // "\r\n" line ends as written. A file that is not there gives an empty text.
    std::ifstream in(fx.folders.toBankDir + "0012_20240315_3.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string good;
};

TEST_F(CreditExportTest, WritesTheFileLogsAndStampsTheRegister) {
  commands->N3Click();
  EXPECT_TRUE(fx.messages.entries().empty());  // no question the first time, no notice
  const std::string text = FileText();
  EXPECT_NE(text.find("IRBAL01\r\n"), std::string::npos);
  EXPECT_NE(text.find(good + "^"), std::string::npos);
  EXPECT_EQ(Headers()[0].exported, "15.03.2024 10:30:00");
  const std::vector<std::string>& log = fx.info.lines();
  // Must be an ASSERT, as the lines below index the log up to 2.
  ASSERT_GE(log.size(), 3u);
  EXPECT_NE(log[0].find("Выгрузка реестра на зачисление денежных средств: "), std::string::npos);
  EXPECT_NE(log[1].find("Установлена кодировка: WINDOWS"), std::string::npos);
  EXPECT_NE(log[2].find("ПУСТОВ ИВАН  " + std::string(" - в реестр не выгружен, отсутствует номер счета")),
            std::string::npos);
}

TEST_F(CreditExportTest, ARepeatedExportIsAskedForAndNoStopsIt) {
  commands->N3Click();
  // Both exports of one day have the same file name. With the first file removed, its presence
  // later tells whether the second export wrote anything.
  std::filesystem::remove(fx.folders.toBankDir + "0012_20240315_3.txt");
  // Later on the same day: the file name stays the same but the stamp would change, so an unwanted
  // second export would be seen in either.
  clock.Set({2024, 3, 15, 11, 0, 0});
  fx.messages.Answer(false);
  commands->N3Click();
  EXPECT_EQ(fx.messages.Texts(Kind::Question),
            std::vector<std::string>{"Реестр выгружался 15.03.2024 10:30:00\r\nВыгрузить повторно?"});
  EXPECT_FALSE(std::filesystem::exists(fx.folders.toBankDir + "0012_20240315_3.txt"));
  EXPECT_EQ(Headers()[0].exported, "15.03.2024 10:30:00");
  fx.messages.Answer(true);
  commands->N3Click();
  EXPECT_TRUE(std::filesystem::exists(fx.folders.toBankDir + "0012_20240315_3.txt"));
  EXPECT_EQ(Headers()[0].exported, "15.03.2024 11:00:00");
}

TEST_F(CreditExportTest, AFolderThatCannotBeWrittenIsAnErrorAndNoStamp) {
  // Takes away the folder SetUp() made, so that the file cannot be created.
  std::filesystem::remove_all(fx.folders.toBankDir);
  commands->N3Click();
  EXPECT_EQ(fx.messages.Texts(Kind::Error).size(), 1u);
  // The stamp marks exports that succeeded. Set here, it would make the next attempt ask about a
  // repeated export that never took place.
  EXPECT_EQ(Headers()[0].exported, "");
}

}  // namespace
