// The services on the program's real table files (a fresh program folder).
#include <gtest/gtest.h>

#include "core/allocation_lock.h"
#include "core/catalog/table_catalog.h"
#include "core/main_data.h"
#include "exchange/bank_import.h"
#include "exchange/card_register.h"
#include "exchange/credit_register.h"
#include "exchange/employee_index.h"
#include "exchange/exchange_layout.h"
#include "exchange/export_file.h"
#include "exchange/main_data_exchange.h"
#include "exchange_test_support.h"
#include "framework/data/cp1251.h"
#include "tests/support/file_bytes.h"
#ifndef _WIN32
#include "tests/support/child_program.h"
#endif
#include "tests/support/program_folder.h"

namespace exchange::test {
namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

using Lines = std::vector<std::string>;

// Builds an employee row from a sparse map of field index to text. Indexes left out stay empty, so
// the row has kCardFieldCount fields however few the test names. An index must be below
// kCardFieldCount, because values[i] is not range-checked.
std::string EmployeeLine(std::map<int, std::string> fields) {
  std::vector<std::string> values(kCardFieldCount);
  for (auto& [i, v] : fields) values[i] = v;
  return JoinFields(values);
}

// Puts the signature line, the number, a fixed organization name and the dashed line before the
// employee rows, with CRLF after each line. The text is joined as UTF-8 and converted to cp1251
// once at the end, so tests can pass plain UTF-8 literals.
std::string ExchangeBytes(const std::string& number, const Lines& lines) {
  std::string text = "CUS0001TL\r\nНомер реестра;" + number + "\r\nНазвание предприятия;ООО Ромашка\r\n-----\r\n";
  for (const std::string& l : lines) text += l + "\r\n";
  return cp1251::FromUtf8(text);
}

class DbfExchangeTest : public ::testing::Test {
 protected:
  DbfExchangeTest() : main_(folder_.Dir()), data_(main_), t_(folder_) {}

  // Writes the lines to the same answer.txt on each call, replacing the previous one, and imports
  // it through data_. An empty list still names an organization, which is how a test creates one
  // without employees.
  ImportResult Import(const Lines& lines, const std::string& number = "0012") {
    auto file = folder_.Path() / "FROM_BANK" / "answer.txt";
    WriteBytes(file, ExchangeBytes(number, lines));
    return ImportFromFile(file, data_, t_.ctx);
  }

  // Members are constructed in this order: main_ needs the folder's path, data_ needs main_, and
  // t_ needs the folder again. Destruction runs in reverse, so main_ is gone before folder_ is.
  testsupport::ProgramFolder folder_;
  core::MainData main_;
  MainDataExchange data_;
  TestContext t_;
};

// Imports the same line twice. The second pass must cut the file's values to the column widths
// before comparing: uncut, the 27-character name would miss the stored 26 characters and add a
// duplicate, and "VISA CLASSIC" would differ from the stored "VISA" and count as an update.
TEST_F(DbfExchangeTest, ValuesAreComparedAsTheColumnsStoreThem) {
  const std::string longName = "КОНСТАНТИНОПОЛЬСКИЙ-ВЕЛИКИЙ";  // 27 characters, the column holds 26
  const Lines lines = {EmployeeLine({{0, "VISA CLASSIC"}, {1, longName}, {2, "ИВАН"}, {29, "40817810000000000001"}})};
  ImportResult first = Import(lines);
  EXPECT_EQ(first.added, 1);
  main_.PS_DATABASE1.First();
  EXPECT_EQ(main_.PS_DATABASE1.FieldByName("CKN_NUM").AsString(), "VISA");
  EXPECT_EQ(main_.PS_DATABASE1.FieldByName("LAST_NAME").AsString(), AsStored(longName, 26));

  ImportResult second = Import(lines);
  EXPECT_EQ(second.added, 0);
  EXPECT_EQ(second.updates, 0);
  EXPECT_EQ(main_.PS_DATABASE1.RecordCount(), 1);
}

// A number line without ";" is taken whole, trailing blank included; the
// organization it creates stores the number without it.
TEST_F(DbfExchangeTest, ANumberWithATrailingBlankFindsTheOrganizationItCreated) {
  auto file = folder_.Path() / "FROM_BANK" / "answer.txt";
  WriteBytes(file, cp1251::FromUtf8("CUS0001TL\r\n077 \r\nНазвание предприятия;Третья\r\n-----\r\n" +
                                    EmployeeLine({{1, "ПЕТРОВ"}}) + "\r\n"));
  EXPECT_EQ(ImportFromFile(file, data_, t_.ctx).added, 1);
  // The same bytes again: "077 " from the file has to match the stored "077". A comparison that
  // kept the blank would create a second organization, and the employee with it.
  ImportResult again = ImportFromFile(file, data_, t_.ctx);
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(data_.Organizations().RecordCount(), 1);
  EXPECT_EQ(main_.CurrentOrganizationNumber(), "077");
  EXPECT_EQ(main_.PS_DATABASE1.RecordCount(), 1);
}

// Two imports leave 0013 current, because an import makes its organization the current one. The
// test then goes back to 0012 to see that its employee carries the right number and typed values.
TEST_F(DbfExchangeTest, ImportedEmployeesJoinTheViewsOfTheirOrganization) {
  Import({EmployeeLine({{1, "ИВАНОВ"}, {5, "05/03/1980"}, {8, "643"}, {16, "66"}})}, "0012");
  Import({EmployeeLine({{1, "ПЕТРОВ"}})}, "0013");
  EXPECT_EQ(main_.CurrentOrganizationNumber(), "0013");
  EXPECT_EQ(main_.PS_DATABASE1.RecordCount(), 1);
  EXPECT_EQ(main_.PS_DATABASE1.FieldByName("LAST_NAME").AsString(), "ПЕТРОВ");
  // FindOrganization moves the organization table to 0012, and the views follow after
  // CurrentOrganizationChanged, so the two calls belong together in this order.
  ASSERT_TRUE(FindOrganization(data_.Organizations(), "0012"));
  data_.CurrentOrganizationChanged();
  data::DataSet& view = main_.PS_DATABASE1;
  EXPECT_EQ(view.RecordCount(), 1);
  // Dates in the file are day first: "05/03/1980" is 5 March 1980, not 3 May.
  EXPECT_EQ(view.FieldByName("BIRTHDAY").AsDate(), *data::Date::FromYmd(1980, 3, 5));
  EXPECT_EQ(view.FieldByName("CNTR_COD").AsInteger(), 643);
  EXPECT_EQ(view.FieldByName("REG").AsInteger(), 66);
  EXPECT_EQ(view.FieldByName("num_reestr").AsString(), "0012");
  EXPECT_EQ(main_.PS_DATABASE2.RecordCount(), 0);
}

// Another copy of the program working on the same folder: its own data side,
// opened before this one imported anything.
TEST_F(DbfExchangeTest, AnImportSeesWhatAnotherCopyAddedAfterItOpened) {
  // Opened while the tables are still empty, so whatever otherData finds later has to be read from
  // the files after the first import.
  core::MainData otherMain(folder_.Dir());
  MainDataExchange otherData(otherMain);
  const Lines lines = {EmployeeLine({{1, "ИВАНОВ"}, {5, "05/03/1980"}}), EmployeeLine({{1, "ПЕТРОВ"}})};
  EXPECT_EQ(Import(lines, "0077").added, 2);

  auto file = folder_.Path() / "FROM_BANK" / "again.txt";
  WriteBytes(file, ExchangeBytes("0077", lines));
  // Goes through otherData on purpose. If it trusted what it read at opening, it would add
  // organization 0077 and both employees a second time. ПЕТРОВ has no birth date and has to be
  // matched by names.
  ImportResult again = ImportFromFile(file, otherData, t_.ctx);
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(otherData.Organizations().RecordCount(), 1);
  EXPECT_EQ(otherMain.CurrentOrganizationNumber(), "0077");
  EXPECT_EQ(otherMain.PS_DATABASE1.RecordCount(), 2);
}

TEST_F(DbfExchangeTest, AnImportWaitsForTheAllocationLockAndChangesNothingWithoutIt) {
  // A second data side over the same main_, with a lock wait of 50 ms so that the refusal comes
  // quickly.
  MainDataExchange impatient(main_, std::chrono::milliseconds(50));
  auto file = folder_.Path() / "FROM_BANK" / "answer.txt";
  WriteBytes(file, ExchangeBytes("0077", {EmployeeLine({{1, "ИВАНОВ"}})}));
  {
    // Holds the lock for the length of this block. The import inside gives up after its 50 ms with
    // kImportBusyMessage, and the one after the block succeeds because the destructor has released
    // the lock.
    core::AllocationLock other(folder_.Dir() + tables::files::kHeaders);
    try {
      ImportFromFile(file, impatient, t_.ctx);
      ADD_FAILURE() << "the import ran while another copy held the lock";
    } catch (const ExchangeError& e) {
      EXPECT_STREQ(e.what(), kImportBusyMessage);
    }
    // Neither table gained a row, so the lock has to be taken before the first write, the
    // organization's included.
    EXPECT_EQ(main_.Dm().PS_OPTIONS.RecordCount(), 0);
    EXPECT_EQ(main_.PS_DATABASE1.RecordCount(), 0);
  }
  EXPECT_EQ(ImportFromFile(file, impatient, t_.ctx).added, 1);
}

#if defined(DBFTOOL_PATH) && !defined(_WIN32)
// Another program holds an employee's record: the import waits for it as a
// save does, and a record held past the wait leaves that line undone while
// the other lines go on.
TEST_F(DbfExchangeTest, AnEmployeeHeldByAnotherProgramIsWaitedForOrItsLineLeftUndone) {
  const std::string account = "40817810000000000001";
  // Creates ИВАНОВ without an account as record 1, the record the other program edits below. The
  // account in lines[0] is then a real change for the import to make.
  Import({EmployeeLine({{1, "ИВАНОВ"}})});
  const std::string table = folder_.Dir() + tables::files::kEmployees;
  const Lines lines = {EmployeeLine({{1, "ИВАНОВ"}, {29, account}}), EmployeeLine({{1, "ПЕТРОВ"}})};
  WriteBytes(folder_.Path() / "FROM_BANK" / "answer.txt", ExchangeBytes("0012", lines));
  struct Case {
    const char* holdMs;
    std::chrono::milliseconds wait;
    int updates, skipped;
  };
  // The order of the cases matters. First the record is held 1500 ms against a wait of 200 ms, so
  // ИВАНОВ is skipped and ПЕТРОВ added. Then it is held 300 ms against 20 s, so the update still
  // to be made goes through: updates 1, skipped 0.
  for (const Case& c :
       {Case{"1500", std::chrono::milliseconds(200), 0, 1}, Case{"300", std::chrono::seconds(20), 1, 0}}) {
    testsupport::ChildProgram other(DBFTOOL_PATH, {"edit", table, "1", "SELECTED=*", "--hold-ms", c.holdMs});
    // The child prints "locked" once it holds the record. Importing before that line could slip in
    // ahead of the lock and make the result depend on timing.
    ASSERT_EQ(other.ReadErrorLine(), "locked");
    ImportOptions options;
    options.recordLockWait = c.wait;
    const std::size_t before = t_.info.lines().size();
    const ImportResult r = ImportFromFile(folder_.Path() / "FROM_BANK" / "answer.txt", data_, t_.ctx, options);
    EXPECT_EQ(r.updates, c.updates) << c.holdMs;
    EXPECT_EQ(r.skipped, c.skipped) << c.holdMs;
    if (c.skipped) {
      const Lines& log = t_.info.lines();
      // Stops the test here if the log is too short, since the lines below index up to before + 3.
      ASSERT_GT(log.size(), before + 3);
      EXPECT_TRUE(log[before + 1].ends_with("Строка не обработана: " + lines[0])) << log[before + 1];
      EXPECT_TRUE(log[before + 2].ends_with("Запись сотрудника ИВАНОВ   занята другой копией программы."));
      EXPECT_TRUE(log[before + 3].ends_with("Добавлен: ПЕТРОВ  ")) << "the next line goes on";
    }
    // Waits for the child to end, so its edit is finished before the next case starts another
    // child on the same record.
    EXPECT_EQ(other.Finish().status, 0);
  }
  // The SELECTED mark was written by another process, so the view is refreshed before it is read.
  // Both changes must be in the one record: an import that wrote back a copy read before the wait
  // would lose the "*".
  main_.PS_DATABASE1.Refresh();
  ASSERT_TRUE(main_.PS_DATABASE1.Locate(tables::col::kLastName, data::Value(std::string("ИВАНОВ"))));
  EXPECT_EQ(main_.PS_DATABASE1.FieldByName(tables::col::kNCard).AsString(), account);
  EXPECT_EQ(main_.PS_DATABASE1.FieldByName(tables::col::kSelected).AsString(), "*")
      << "the other program's change stays";
}
#endif

TEST_F(DbfExchangeTest, CardExportReadsBackInBothCodePages) {
  Import({EmployeeLine({{0, "MIR"},
                        {1, "ЁЖИКОВ"},
                        {2, "ПЁТР"},
                        {3, "СЕМЁНОВИЧ"},
                        {4, "М"},
                        {5, "05/03/1980"},
                        {6, "г. Екатеринбург"},
                        {7, "Р"},
                        {8, "643"},
                        {10, "65 01"},
                        {12, "01/02/2003"},
                        {13, "ОВД №5, г. Москва"},
                        {16, "66"},
                        {22, "8 Марта"},
                        {27, "11223344595"},
                        {28, "660-001"}}),
          EmployeeLine({{1, "ИВАНОВА"}, {2, "АННА"}})});
  // Each round exports in one code page and imports the result into a new, empty program folder,
  // so both employees must count as added.
  for (core::CodePage cp : {core::CodePage::Windows, core::CodePage::Dos}) {
    data::MemTable staging;
    DefineCardStaging(staging);
    TestContext out(folder_, cp);
    CardExportResult written = ExportCardRegister(data_, staging, false, out.ctx);
    EXPECT_EQ(written.count, 2);
    staging.Close();

    testsupport::ProgramFolder other;
    core::MainData otherMain(other.Dir());
    MainDataExchange otherData(otherMain);
    // This context keeps the default Windows code page even when the file was written in DOS, so
    // the import cannot take the file's encoding from it.
    TestContext in(other);
    ImportResult r = ImportFromFile(written.file, otherData, in.ctx);
    EXPECT_EQ(r.added, 2);
    data::DataSet& a = main_.PS_DATABASE1;
    data::DataSet& b = otherMain.PS_DATABASE1;
    ASSERT_EQ(b.RecordCount(), 2);
    // Walks both views in step, which works because the counts were just asserted equal and the
    // import keeps the order of the file. Comparing as text lets one loop cover dates, numbers and
    // strings alike.
    for (a.First(), b.First(); !a.Eof(); a.Next(), b.Next())
      for (const CardField& f : kCardFields)
        EXPECT_EQ(b.FieldByName(f.column).AsString(), a.FieldByName(f.column).AsString()) << f.column;
  }
}

TEST_F(DbfExchangeTest, CreditExportFiltersTheRowsAndStoresTheStamp) {
  // No employee lines: this just creates organization 0012 and makes it current for the export.
  Import({}, "0012");
  core::DmTables& dm = main_.Dm();
  dm.VD_DATABASE.Open();
  // 40817810000000000017 passes the key test with this build's bank code.
  auto addRow = [&](int id, int pid, const char* last) {
    dm.VD_DATABASE.Append();
    dm.VD_DATABASE.FieldByName("ID").SetAsInteger(id);
    dm.VD_DATABASE.FieldByName("PID").SetAsInteger(pid);
    dm.VD_DATABASE.FieldByName("NCARD").SetAsString("40817810000000000017");
    dm.VD_DATABASE.FieldByName("LAST_NAME").SetAsString(last);
    dm.VD_DATABASE.FieldByName("SUMMA").SetAsFloat(1500.5);
    dm.VD_DATABASE.Post();
  };
  // PID links a row to a register's ID. This row belongs to 5 while the register below is 7, so
  // the export must leave it out and report one row.
  addRow(1, 5, "ЧУЖОЙ");
  main_.VD_HEAD.Append();
  main_.VD_HEAD.FieldByName("ID").SetAsInteger(7);
  main_.VD_HEAD.FieldByName("INUMBER").SetAsInteger(2);
  main_.VD_HEAD.FieldByName("NUM_REESTR").SetAsString("0012");
  main_.VD_HEAD.FieldByName("CITIZEN").SetAsString("Р");
  main_.VD_HEAD.FieldByName("SUMMA").SetAsFloat(1500.5);
  main_.VD_HEAD.Post();
  addRow(2, 7, "ИВАНОВ");

  CreditExportResult r = ExportCreditRegister(main_.VD_HEAD, dm.VD_DATABASE, CurrentOrganization(data_), t_.ctx);
  // The name is made of the organization number, the context clock's day (2024-01-31) and INUMBER
  // 2, not the register's ID 7.
  EXPECT_EQ(r.file.filename(), "0012_20240131_2.txt");
  EXPECT_EQ(r.rows, 1);
  EXPECT_NE(ReadBytes(r.file).find(cp1251::FromUtf8("40817810000000000017^ИВАНОВ^^^1500.5^^\r\n")), std::string::npos);
  main_.ApplyJournalFilter();
  // Finds the register again by ID after the filter is reapplied, so the stamp is read from the
  // right row. It equals the context clock's time.
  ASSERT_TRUE(main_.VD_HEAD.Locate("ID", data::Value(7)));
  EXPECT_EQ(main_.VD_HEAD.FieldByName("DDATE_EXP").AsString(), "31.01.2024 14:05:09");
}

}  // namespace
}  // namespace exchange::test
