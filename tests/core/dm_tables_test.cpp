/*
 * Checks the data module's table components and the two fillings that copy earlier registers into
 * the working files. The fixture binds the components to a fresh program folder; the tests put
 * records there through the folder helper, run a filling and reopen the tables to read the result.
 * Headers and rows are filled by separate calls, each depending only on its own working file. The
 * header filling works on two components passed in by the caller, while the row filling uses the
 * module's own.
 */
#include "core/dm_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "tests/support/program_folder.h"

namespace {

using core::files::kHeaders;
using core::files::kLegacyHeaders;
using core::files::kLegacyRows;
using core::files::kRows;
using testsupport::Day;

class DmTablesTest : public ::testing::Test {
 protected:
  DmTablesTest() {
    // The folder is bound first, then the tables are pointed at their working files; the tests
    // rely on both steps being done.
    dm.BindTables(folder.Dir());
    dm.PointAtWorkingFiles();
  }

  // The main window's two header components as its show sequence sets them.
  void WindowHeaders(TDbfDataSet& workHead, TDbfDataSet& legacyHead) const {
    // Only the working component gets a folder and a table name here. The other one is left
    // unnamed, yet a later test opens it after a filling, so MigrateRegisterHeaders has to point
    // it at the earlier file.
    core::ApplyTableSettings(workHead);
    core::ApplyTableSettings(legacyHead);
    workHead.SetDatabaseName(folder.Dir());
    workHead.SetTableName(kHeaders);
  }

  testsupport::ProgramFolder folder;
  core::DmTables dm;
};

TEST_F(DmTablesTest, ComponentsCarryTheApplicationSettings) {
  for (TDbfDataSet* table : {&dm.PS_OPTIONS, &dm.VD_HEAD, &dm.VD_DATABASE, &dm.PS_DATABASE, &dm.VD_DATABASE_TEMP}) {
    EXPECT_FALSE(table->Exclusive());
    EXPECT_TRUE(table->ExactCount());
    EXPECT_FALSE(table->UseDeleted());
    EXPECT_FALSE(table->TranslateASCII());
    // The address comparison expects automatic flushing on PS_DATABASE alone and its absence on
    // the other four.
    EXPECT_EQ(table->AutoFlush(), table == &dm.PS_DATABASE) << table->TableName();
  }
  EXPECT_EQ(dm.dsPS_OPTIONS.dataSet, &dm.PS_OPTIONS);
  EXPECT_EQ(dm.VD_HEAD.TableName(), kHeaders);
  EXPECT_EQ(dm.VD_DATABASE.TableName(), kRows);
  EXPECT_EQ(dm.VD_DATABASE_TEMP.TableName(), kLegacyRows);
}

// Three states are asked about in turn: a new file, one record, and the same file after its record
// was deleted, which must again count as empty.
TEST_F(DmTablesTest, TableHasRecordsCountsOnlyVisibleRecords) {
  EXPECT_FALSE(dm.TableHasRecords(kHeaders));
  folder.AddHeader(kHeaders, {.id = 1, .org = "0012", .date = Day(2024, 1, 31), .number = 1});
  EXPECT_TRUE(dm.TableHasRecords(kHeaders));
  folder.DeleteAll(kHeaders);
  EXPECT_FALSE(dm.TableHasRecords(kHeaders));
}

// The two fillings, each deciding on its own whether its working file is empty.
struct MigrationCase {
  const char* name;
  bool headersThere, rowsThere;  // the working file already has records
};

// Shown by its name (gtest would print the struct's bytes, padding included).
void PrintTo(const MigrationCase& c, std::ostream* os) { *os << c.name; }

class MigrationTest : public DmTablesTest, public ::testing::WithParamInterface<MigrationCase> {};

// The earlier files hold two headers and one row, so a filling returns 2 or 1 when its working
// file is empty and 0 when it is not. With only headers present, for example, the calls return 0
// and 1: the row is copied although its header, 10, is not.
TEST_P(MigrationTest, EachWorkingFileIsFilledOnlyWhenEmpty) {
  const MigrationCase& c = GetParam();
  folder.AddHeader(kLegacyHeaders, {.id = 10, .org = "0012", .date = Day(2023, 5, 4), .number = 3, .comment = "Аванс"});
  folder.AddHeader(kLegacyHeaders, {.id = 11, .org = "0013", .date = Day(2023, 5, 5), .number = 1});
  folder.AddRow(kLegacyRows, {.id = 20, .pid = 10, .lastName = "ПЕТРОВ", .summa = 1234.56});
  if (c.headersThere) folder.AddHeader(kHeaders, {.id = 1, .org = "0012", .date = Day(2024, 1, 1), .number = 1});
  if (c.rowsThere) folder.AddRow(kRows, {.id = 1, .pid = 1});

  TDbfDataSet workHead, legacyHead;
  WindowHeaders(workHead, legacyHead);
  EXPECT_EQ(dm.MigrateRegisterHeaders(workHead, legacyHead), c.headersThere ? 0 : 2);
  EXPECT_EQ(dm.MigrateRegisterRows(), c.rowsThere ? 0 : 1);
  // Both fillings must leave their tables closed, whether or not they copied anything; the checks
  // below open them again.
  EXPECT_FALSE(workHead.Active());
  EXPECT_FALSE(legacyHead.Active());
  EXPECT_FALSE(dm.VD_DATABASE.Active());
  EXPECT_FALSE(dm.VD_DATABASE_TEMP.Active());

  workHead.Open();
  if (!c.headersThere) {
    // Asserted, not merely expected, because the field checks that follow need a current record.
    ASSERT_EQ(workHead.RecordCount(), 2);
    workHead.First();
    EXPECT_EQ(workHead.FieldByName("ID").AsInteger(), 10);
    EXPECT_EQ(workHead.FieldByName("NUM_REESTR").AsString(), "0012");
    EXPECT_EQ(workHead.FieldByName("DDATE").AsDate(), Day(2023, 5, 4));
    EXPECT_EQ(workHead.FieldByName("INUMBER").AsInteger(), 3);
    EXPECT_EQ(workHead.FieldByName("COMMENT").AsString(), "Аванс");
    EXPECT_EQ(workHead.FieldByName("SUMMA").AsFloat(), 100);
    // The copied header has no KVD value: the field must be null, not an empty code.
    EXPECT_TRUE(workHead.FieldByName("KVD").IsNull());
  } else {
    EXPECT_EQ(workHead.RecordCount(), 1);
  }
  workHead.Close();

  dm.VD_DATABASE.Open();
  if (!c.rowsThere) {
    ASSERT_EQ(dm.VD_DATABASE.RecordCount(), 1);
    dm.VD_DATABASE.First();
    EXPECT_EQ(dm.VD_DATABASE.FieldByName("ID").AsInteger(), 20);
    EXPECT_EQ(dm.VD_DATABASE.FieldByName("PID").AsInteger(), 10);
    EXPECT_EQ(dm.VD_DATABASE.FieldByName("LAST_NAME").AsString(), "ПЕТРОВ");
    EXPECT_DOUBLE_EQ(dm.VD_DATABASE.FieldByName("SUMMA").AsFloat(), 1234.56);
    // VZS tells the two kinds of row apart: a copied one reads 0, while the row the helper put
    // into the working file keeps its 5.
    EXPECT_EQ(dm.VD_DATABASE.FieldByName("VZS").AsFloat(), 0);
  } else {
    EXPECT_EQ(dm.VD_DATABASE.RecordCount(), 1);
    dm.VD_DATABASE.First();
    EXPECT_EQ(dm.VD_DATABASE.FieldByName("VZS").AsFloat(), 5);
  }
}

// The four cases are all the combinations of the two flags. The last argument puts the case name
// into the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Fillings, MigrationTest,
                         ::testing::Values(MigrationCase{"BothEmpty", false, false},
                                           MigrationCase{"HeadersThere", true, false},
                                           MigrationCase{"RowsThere", false, true},
                                           MigrationCase{"BothThere", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DmTablesTest, EmptiedWorkingFilesAreFilledAgainAndEarlierFilesStayAsTheyWere) {
  folder.AddHeader(kLegacyHeaders, {.id = 10, .org = "0012", .date = Day(2023, 5, 4), .number = 3});
  folder.AddRow(kLegacyRows, {.id = 20, .pid = 10});
  TDbfDataSet workHead, legacyHead;
  WindowHeaders(workHead, legacyHead);
  ASSERT_EQ(dm.MigrateRegisterHeaders(workHead, legacyHead), 1);
  ASSERT_EQ(dm.MigrateRegisterRows(), 1);

  // Every register deleted: the next start copies the earlier ones again.
  folder.DeleteAll(kHeaders);
  folder.DeleteAll(kRows);
  // The return value is 1 again, so nothing remembers the first filling: an empty working file is
  // the only condition. The same two components serve for both runs.
  EXPECT_EQ(dm.MigrateRegisterHeaders(workHead, legacyHead), 1);
  EXPECT_EQ(dm.MigrateRegisterRows(), 1);
  EXPECT_TRUE(dm.TableHasRecords(kHeaders));
  EXPECT_TRUE(dm.TableHasRecords(kRows));
  EXPECT_TRUE(dm.TableHasRecords(kLegacyHeaders));
  // Still one record after two fillings, so the earlier file was neither emptied nor added to.
  legacyHead.Open();
  EXPECT_EQ(legacyHead.RecordCount(), 1);
}

TEST_F(DmTablesTest, MissingTableIsReportedByTheTableLayer) {
  std::filesystem::remove(folder.Path(kHeaders));
  for (const auto& service : {std::function<void()>([&] { dm.TableHasRecords(kHeaders); })}) {
    try {
      service();
      // Reached only if nothing was thrown. An exception of another type passes the handler and
      // fails the test as well.
      ADD_FAILURE() << "opened a missing table";
    } catch (const data::DatabaseError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot find file " + folder.File(kHeaders));
    }
  }
}

}  // namespace
