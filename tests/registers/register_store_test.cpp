/*
 * Exercises RegisterStore's creating, rewriting and deleting of registers and its look-ups of the
 * largest IDs and numbers. Cases save through the store or place records directly in the folder,
 * then read the result back through the fixture's tables or as raw file bytes. Store and helpers
 * share the same table components, and the helpers reopen them or leave a filter set, so the order
 * of calls within a test can matter. The last case has several processes save into one folder,
 * each with tables of its own.
 */
#include "registers/register_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "core/dm_tables.h"
#include "tests/support/file_bytes.h"
#include "tests/support/processes.h"
#include "tests/support/program_folder.h"

namespace {

using core::files::kHeaders;
using core::files::kRows;
using registers::HeaderInput;
using registers::RowInput;
using testsupport::Day;

// The second row leaves both amounts empty, so a register of these rows counts 2 employees but
// totals 100.5.
std::vector<RowInput> TwoRows() {
  return {{.lastName = "ИВАНОВ", .firstName = "ИВАН", .ncard = "40817810000000000001", .summa = 100.5, .vzs = 3},
          {.lastName = "ПЕТРОВ", .firstName = "ПЁТР", .ncard = "40817810000000000002"}};
}

class RegisterStoreTest : public ::testing::Test {
 protected:
  RegisterStoreTest() {
    dm.BindTables(folder.Dir());
    dm.PointAtWorkingFiles();
  }

  // The header table reopened, so that it shows what the store wrote.
  TDbfDataSet& Headers() {
    // Each call closes and reopens the table, so a record found through an earlier call is no
    // longer the current one.
    dm.VD_HEAD.Close();
    dm.VD_HEAD.Open();
    return dm.VD_HEAD;
  }

  // The stored rows of register id.
  TDbfDataSet& RowsOf(int id) {
    dm.VD_DATABASE.Close();
    // The filter stays on the shared component after the return, so a later direct read of
    // VD_DATABASE sees just this register until something resets it.
    dm.VD_DATABASE.SetFilter("pid = " + std::to_string(id));
    dm.VD_DATABASE.SetFiltered(true);
    dm.VD_DATABASE.Open();
    return dm.VD_DATABASE;
  }

  // The IDs of an open table's visible records, in their order.
  static std::vector<int> Ids(TDbfDataSet& table) {
    std::vector<int> ids;
    for (table.First(); !table.Eof(); table.Next()) ids.push_back(table.FieldByName("ID").AsInteger());
    return ids;
  }

  // Every register made here takes two row IDs, which the expected row IDs in the tests build on.
  registers::SavedRegister Create(const char* org, data::Date date) {
    return store.CreateRegister(org, {.date = date, .comment = "Зарплата", .kvd = "1", .citizen = "Р"}, TwoRows());
  }

  testsupport::ProgramFolder folder;
  core::DmTables dm;
  // Built from dm, so it has to be declared after it. It also exists before the constructor's body
  // binds the tables.
  registers::RegisterStore store{dm};
};

TEST_F(RegisterStoreTest, NumbersRestartPerOrganizationAndDay) {
  const data::Date day = Day(2024, 3, 1), next = Day(2024, 3, 2);
  struct Step {
    const char* org;
    data::Date date;
    int id, number;
  };
  // IDs run on across all registers, 1 to 5, while the number depends on organization and day. The
  // third step is the first for "0013" and gets 1; the last returns to "0012" on the first day,
  // where 1 and 2 are taken, and gets 3.
  for (const Step& s : std::vector<Step>{
           {"0012", day, 1, 1}, {"0012", day, 2, 2}, {"0013", day, 3, 1}, {"0012", next, 4, 1}, {"0012", day, 5, 3}}) {
    const registers::SavedRegister saved = Create(s.org, s.date);
    EXPECT_EQ(saved.id, s.id) << s.org << " " << s.date.ToText();
    EXPECT_EQ(saved.number, s.number) << s.org << " " << s.date.ToText();
  }
}

TEST_F(RegisterStoreTest, HeaderAndRowsAreWrittenAsTheEditorGaveThem) {
  // A row of some other register, holding the largest row ID so far. The two new rows must
  // therefore get 8 and 9, not 1 and 2.
  folder.AddRow(core::files::kRows, {.id = 7, .pid = 99});
  std::vector<RowInput> rows = TwoRows();
  rows[0].lastName = "КОНСТАНТИНОПОЛЬСКИЙ-ИВ";  // 22 letters: the row keeps 20
  const registers::SavedRegister saved =
      store.CreateRegister("0012", {.date = Day(2024, 3, 1), .comment = "Аванс", .kvd = "2", .citizen = "Н"}, rows);

  TDbfDataSet& head = Headers();
  ASSERT_EQ(head.RecordCount(), 1);
  head.First();
  EXPECT_EQ(head.FieldByName("ID").AsInteger(), saved.id);
  EXPECT_EQ(head.FieldByName("INUMBER").AsInteger(), 1);
  EXPECT_EQ(head.FieldByName("NUM_REESTR").AsString(), "0012");
  EXPECT_EQ(head.FieldByName("DDATE").AsDate(), Day(2024, 3, 1));
  EXPECT_EQ(head.FieldByName("PRSN_COUNT").AsInteger(), 2);
  // The empty amount of the second row adds nothing: 100.5 is the first row's alone.
  EXPECT_DOUBLE_EQ(head.FieldByName("SUMMA").AsFloat(), 100.5);
  EXPECT_EQ(head.FieldByName("CITIZEN").AsString(), "Н");
  EXPECT_EQ(head.FieldByName("COMMENT").AsString(), "Аванс");
  EXPECT_EQ(head.FieldByName("KVD").AsString(), "2");
  EXPECT_TRUE(head.FieldByName("DDATE_EXP").IsNull());

  TDbfDataSet& table = RowsOf(saved.id);
  ASSERT_EQ(table.RecordCount(), 2);
  table.First();
  EXPECT_EQ(table.FieldByName("ID").AsInteger(), 8);  // after the largest row ID of any register
  EXPECT_EQ(table.FieldByName("LAST_NAME").AsString(), "КОНСТАНТИНОПОЛЬСКИЙ-");
  EXPECT_EQ(table.FieldByName("NCARD").AsString(), "40817810000000000001");
  EXPECT_DOUBLE_EQ(table.FieldByName("SUMMA").AsFloat(), 100.5);
  EXPECT_DOUBLE_EQ(table.FieldByName("VZS").AsFloat(), 3);
  table.Next();
  EXPECT_EQ(table.FieldByName("ID").AsInteger(), 9);
  EXPECT_EQ(table.FieldByName("FIRST_NAME").AsString(), "ПЁТР");
  EXPECT_EQ(table.FieldByName("SUMMA").AsFloat(), 0);  // empty amounts are stored as 0
  EXPECT_EQ(table.FieldByName("VZS").AsFloat(), 0);
}

TEST_F(RegisterStoreTest, RewriteKeepsIdentityAndReplacesRows) {
  // Saved first, so it has ID 1 and number 1 and owns row IDs 1 and 2. The register created next
  // takes rows 3 and 4 and must outlive the rewrite.
  const registers::SavedRegister first = Create("0012", Day(2024, 3, 1));
  Create("0012", Day(2024, 3, 1));
  std::vector<RowInput> rows = {{.lastName = "СИДОРОВ", .summa = 7}};
  store.RewriteRegister(first.id, {.date = Day(2024, 4, 9), .comment = "Премия", .kvd = "", .citizen = "Н"}, rows);

  TDbfDataSet& head = Headers();
  ASSERT_TRUE(head.Locate("ID", data::Value(first.id)));
  // The number stays although the date moves to another day; a rewrite does not number the
  // register anew.
  EXPECT_EQ(head.FieldByName("INUMBER").AsInteger(), first.number);
  EXPECT_EQ(head.FieldByName("NUM_REESTR").AsString(), "0012");
  EXPECT_EQ(head.FieldByName("DDATE").AsDate(), Day(2024, 4, 9));
  EXPECT_EQ(head.FieldByName("PRSN_COUNT").AsInteger(), 1);
  EXPECT_DOUBLE_EQ(head.FieldByName("SUMMA").AsFloat(), 7);
  EXPECT_EQ(head.FieldByName("COMMENT").AsString(), "Премия");
  EXPECT_EQ(head.RecordCount(), 2);

  TDbfDataSet& table = RowsOf(first.id);
  ASSERT_EQ(table.RecordCount(), 1);
  table.First();
  // The largest row ID before the rewrite is 4, from the second register, so the new row gets 4 +
  // 1 = 5 and the old IDs 1 and 2 are not reused.
  EXPECT_EQ(table.FieldByName("ID").AsInteger(), 5);  // new row IDs
  EXPECT_EQ(table.FieldByName("LAST_NAME").AsString(), "СИДОРОВ");
}

TEST_F(RegisterStoreTest, ARewriteMayLeaveTheStoredKvd) {
  const registers::SavedRegister saved = Create("0012", Day(2024, 3, 1));  // KVD "1"
  // The empty kvd is given together with keepKvd, so the flag must win and "1" must stay. The
  // second rewrite passes the same empty value with the flag off, and then it does replace the
  // stored one.
  HeaderInput input{.date = Day(2024, 3, 5), .comment = "Аванс", .kvd = "", .citizen = "Р", .keepKvd = true};
  store.RewriteRegister(saved.id, input, TwoRows());
  TDbfDataSet& head = Headers();
  ASSERT_TRUE(head.Locate("ID", data::Value(saved.id)));
  EXPECT_EQ(head.FieldByName("KVD").AsString(), "1");
  EXPECT_EQ(head.FieldByName("COMMENT").AsString(), "Аванс");
  input.keepKvd = false;
  store.RewriteRegister(saved.id, input, TwoRows());
  ASSERT_TRUE(Headers().Locate("ID", data::Value(saved.id)));
  // This call reopens the table and loses the position Locate had found. The check still reads the
  // right header only because the folder holds a single register.
  EXPECT_EQ(Headers().FieldByName("KVD").AsString(), "");
}

// Zero stands for "none yet", which lets the first ID or number come out as 0 + 1 = 1.
TEST_F(RegisterStoreTest, LookUpsAreZeroOnEmptyTables) {
  EXPECT_EQ(store.MaxHeaderId(), 0);
  EXPECT_EQ(store.MaxRowId(), 0);
  EXPECT_EQ(store.MaxRegisterNumber("0012", Day(2024, 1, 31)), 0);
}

TEST_F(RegisterStoreTest, LookUpsTakeTheLargestWhateverTheOrderAndSeeLaterRecords) {
  // The largest header ID lies in the middle and the largest row ID comes first, so taking the
  // last record, or assuming ascending order, would give a wrong answer.
  for (int id : {3, 17, 5}) folder.AddHeader(kHeaders, {.id = id, .org = "0012", .date = Day(2024, 1, 31)});
  for (int id : {40, 2, 39}) folder.AddRow(kRows, {.id = id, .pid = 3});
  EXPECT_EQ(store.MaxHeaderId(), 17);
  EXPECT_EQ(store.MaxRowId(), 40);
  // Added behind the store's back after a look-up, so the next one must read the file again rather
  // than return the 17 it found before.
  folder.AddHeader(kHeaders, {.id = 18, .org = "0012", .date = Day(2024, 1, 31)});
  EXPECT_EQ(store.MaxHeaderId(), 18);
}

TEST_F(RegisterStoreTest, MaxRegisterNumberCountsOneOrganizationAndDay) {
  const data::Date day = Day(2024, 1, 31), next = Day(2024, 2, 1);
  folder.AddHeader(kHeaders, {.id = 1, .org = "0012", .date = day, .number = 1});
  folder.AddHeader(kHeaders, {.id = 2, .org = "0012", .date = day, .number = 2});
  folder.AddHeader(kHeaders, {.id = 3, .org = "0013", .date = day, .number = 7});
  // Lower case on purpose: asking for "AB" must find nothing, while "ab" finds 4.
  folder.AddHeader(kHeaders, {.id = 4, .org = "ab", .date = day, .number = 4});
  struct Case {
    const char* org;
    data::Date date;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{"0012", day, 2},
                                         {"0012 ", day, 2},  // trailing blanks are no part of the value
                                         {"0013", day, 7},
                                         {"0012", next, 0},
                                         {"001", day, 0},  // exact, no prefix
                                         {"AB", day, 0},   // case-sensitive
                                         {"ab", day, 4},
                                         {"", day, 0}}) {
    EXPECT_EQ(store.MaxRegisterNumber(c.org, c.date), c.expected) << "'" << c.org << "' " << c.date.ToText();
  }
}

TEST_F(RegisterStoreTest, DeleteRemovesTheHeaderAndOnlyThatRegistersRows) {
  // The IDs share their leading digits, so matching pid 17 by prefix or as a piece of text would
  // also remove rows of 1 or 171.
  for (int id : {1, 17, 171}) folder.AddHeader(kHeaders, {.id = id, .org = "0012", .date = Day(2024, 1, 31)});
  folder.AddRow(kRows, {.id = 1, .pid = 17});
  folder.AddRow(kRows, {.id = 2, .pid = 1});
  folder.AddRow(kRows, {.id = 3, .pid = 17});
  folder.AddRow(kRows, {.id = 4, .pid = 171});
  store.DeleteRegister(17);
  // The delete leaves both tables closed, so a reader has to open them again.
  EXPECT_FALSE(dm.VD_DATABASE.Active());
  EXPECT_FALSE(dm.VD_HEAD.Active());
  EXPECT_EQ(Ids(Headers()), (std::vector<int>{1, 171}));
  EXPECT_EQ(store.MaxRowId(), 4);  // the filter left on the component does not narrow the scan
  // Ids does not open the table, and the delete left it closed. This read relies on the MaxRowId
  // call just above having left it open and unfiltered, so the two lines must keep their order.
  EXPECT_EQ(Ids(dm.VD_DATABASE), (std::vector<int>{2, 4}));
  EXPECT_FALSE(std::filesystem::exists(folder.Path(core::kUndoFile)));

  // The largest ID, deleted, is handed out again.
  store.DeleteRegister(171);
  // Register 1 and its row 2 are all that is left, so the next save would take header ID 2 and row
  // ID 3. IDs are therefore unique among stored records, not over time.
  EXPECT_EQ(store.MaxHeaderId(), 1);
  EXPECT_EQ(store.MaxRowId(), 2);
}

TEST_F(RegisterStoreTest, AMissingRegisterIsReportedAndNothingChanges) {
  folder.AddHeader(kHeaders, {.id = 1, .org = "0012", .date = Day(2024, 1, 31)});
  folder.AddRow(kRows, {.id = 8, .pid = 1});
  // Whole files are kept for comparison, so even a touched update date in a table header would
  // count as a change.
  const std::string head = testsupport::ReadBytes(folder.Path(kHeaders));
  const std::string rows = testsupport::ReadBytes(folder.Path(kRows));
  // The two lambdas have different types; wrapping each in std::function gives the list the single
  // element type it needs.
  for (const auto& write : {std::function<void()>([&] { store.DeleteRegister(99); }),
                            std::function<void()>([&] { store.RewriteRegister(99, {}, TwoRows()); })}) {
    try {
      write();
      ADD_FAILURE() << "wrote a register that is not there";
    } catch (const registers::RegisterWriteFailed& e) {
      EXPECT_TRUE(std::string(e.what()).find("его нет в журнале реестров") != std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(testsupport::ReadBytes(folder.Path(kHeaders)), head);
  EXPECT_EQ(testsupport::ReadBytes(folder.Path(kRows)), rows);
}

TEST_F(RegisterStoreTest, BusyLockFailsClearlyAndWritesNothing) {
  // Waits at most 100 ms for the lock, so the test need not sit through the fixture store's own
  // waiting time.
  registers::RegisterStore impatient(dm, std::chrono::milliseconds(100));
  {
    // Held only to the end of this block. The create on the last line works because the lock has
    // been released by then, and its ID of 1 shows that the refused save used none up.
    registers::AllocationLock other(folder.File(core::files::kHeaders));
    try {
      impatient.CreateRegister("0012", {.date = Day(2024, 3, 1)}, TwoRows());
      FAIL() << "saved while another save held the lock";
    } catch (const registers::AllocationBusy& e) {
      EXPECT_STREQ(e.what(), registers::kAllocationBusyMessage);
    }
  }
  EXPECT_EQ(store.MaxHeaderId(), 0);
  EXPECT_EQ(store.MaxRowId(), 0);
  EXPECT_EQ(impatient.CreateRegister("0012", {.date = Day(2024, 3, 1)}, TwoRows()).id, 1);
}

// Several processes save registers into one folder at the same moment.
TEST_F(RegisterStoreTest, CopiesSavingAtOnceNeverShareAnIdOrNumber) {
  TESTSUPPORT_SKIP_WITHOUT_FORK();
  constexpr int kProcesses = 6, kRegistersEach = 8;
  const char* orgs[] = {"0012", "0013"};
  const data::Date days[] = {Day(2024, 3, 1), Day(2024, 3, 2)};
  testsupport::RunInProcessesAtOnce(kProcesses, [&](int p) {
    // Tables and store are built inside each process, so the copies have only the folder in common
    // and cannot lean on shared memory to keep their IDs apart.
    core::DmTables own;
    own.BindTables(folder.Dir());
    own.PointAtWorkingFiles();
    // A generous wait, because a copy may have to queue behind the saves of five others; a short
    // one would end in AllocationBusy instead of testing the numbering.
    registers::RegisterStore copy(own, std::chrono::seconds(30));
    // Organization and day alternate so that all four pairs are contested. Even processes save
    // "0012" on the first day and "0013" on the second, odd ones the reverse, which gives each
    // pair 3 processes × 4 saves = 12 registers.
    for (int i = 0; i < kRegistersEach; ++i)
      copy.CreateRegister(orgs[(p + i) % 2], {.date = days[i % 2], .citizen = "Р"}, TwoRows());
  });

  std::set<int> headerIds;
  std::map<int, int> rowsOf;                                 // header ID -> PRSN_COUNT
  std::map<std::tuple<std::string, int, int>, int> numbers;  // (org, day, number) -> times
  std::map<std::pair<std::string, int>, int> perDay;
  TDbfDataSet& head = Headers();
  for (head.First(); !head.Eof(); head.Next()) {
    const int id = head.FieldByName("ID").AsInteger();
    EXPECT_TRUE(headerIds.insert(id).second) << "header ID " << id << " twice";
    rowsOf[id] = head.FieldByName("PRSN_COUNT").AsInteger();
    const std::string org = head.FieldByName("NUM_REESTR").AsString();
    const int day = head.FieldByName("DDATE").AsDate().JulianDay();
    ++numbers[{org, day, head.FieldByName("INUMBER").AsInteger()}];
    ++perDay[{org, day}];
  }
  EXPECT_EQ(headerIds.size(), static_cast<size_t>(kProcesses * kRegistersEach));
  // With 48 distinct IDs, a largest ID of 48 means that none was skipped.
  EXPECT_EQ(*headerIds.rbegin(), kProcesses * kRegistersEach);
  for (const auto& [key, times] : numbers)
    EXPECT_EQ(times, 1) << std::get<0>(key) << " day " << std::get<1>(key) << " number " << std::get<2>(key);
  // Together with the check above this proves the numbering has no gaps: a pair with 12 registers
  // must hold exactly the numbers 1 to 12.
  for (const auto& [key, count] : perDay)  // numbers 1..count, each once
    for (int n = 1; n <= count; ++n)
      EXPECT_TRUE(numbers.count({key.first, key.second, n})) << key.first << " number " << n << " missing";

  std::set<int> rowIds;
  std::map<int, int> rowsSeen;
  TDbfDataSet& table = dm.VD_DATABASE;
  // No filter has been set on this component during the test, so the scan covers the rows of every
  // register.
  table.Open();
  for (table.First(); !table.Eof(); table.Next()) {
    const int id = table.FieldByName("ID").AsInteger();
    EXPECT_TRUE(rowIds.insert(id).second) << "row ID " << id << " twice";
    ++rowsSeen[table.FieldByName("PID").AsInteger()];
  }
  // Comparing the whole maps checks both directions: each header has as many rows as its
  // PRSN_COUNT says, and no row points to a header that does not exist.
  EXPECT_EQ(rowsSeen, rowsOf);
}

}  // namespace
