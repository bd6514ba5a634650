// Opening a table dataset: folder names, aliases, table names and the
// errors of opening and of a closed dataset.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>

#include "engine/dbf_dataset.h"
#include "engine/dbf_dataset_alias.h"
#include "engine/dbf_handler.h"
#include "engine/dbf_os_fault.h"
#include "tests/engine/dbf_dataset_fixture.h"

namespace {

// The name a table "ps_options" found as "ps_options.dbf" resolves to: the
// file itself where names tell case apart, else ".DBF" added.
#ifdef _WIN32
const std::string kOptionsWithExtension = "ps_options.DBF";
#else
const std::string kOptionsWithExtension = "ps_options.dbf";
#endif

using dataset_test::ErrorOf;
using dataset_test::MakeTable;
using dataset_test::TempFolder;

// Each test gets a data folder with one table and an etc folder with an alias file that names it.
// The alias configuration folder is state of the whole process, so SetUp points it at the test's
// etc folder and TearDown moves it away again before the next test.
class DbfDataSetOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder_.File("data"));
    std::filesystem::create_directory(folder_.File("etc"));
    MakeTable(folder_.File("data/ps_options.dbf"), {{"CNAMEORG", 'C', 20}}, {{{"Org"}}});
    // The first section gives the same alias a useless path, so a lookup that ignored section
    // names would fail. The wanted entry also has a comment before it, blanks around the equals
    // sign and another case than the tests use.
    std::ofstream(folder_.File("etc/dbfalias.cfg")) << "[Other]\nPAYROLL=/nowhere\n"
                                                    << "[Alias]\n; comment\nPayroll = " << folder_.File("data") << "\n";
    dbf_alias::SetConfigFolder(folder_.File("etc"));
  }
  void TearDown() override { dbf_alias::SetConfigFolder("/etc"); }

  // Tries to open a dataset of its own and returns the message, or "no error". The dataset is
  // local, so a table that did open is closed again on return.
  std::string OpenError(const std::string& database, const std::string& table) {
    TDbfDataSet ds;
    ds.SetDatabaseName(database);
    ds.SetTableName(table);
    return ErrorOf([&] { ds.Open(); });
  }

  TempFolder folder_;
};

TEST_F(DbfDataSetOpen, FolderNamesResolveThroughTheAliasList) {
  const std::string data = folder_.File("data");
  const std::string in = data + kDbfSeparator;
  struct Case {
    std::string database, table, path;
  };
  // The paths are resolved without opening anything, so the last two cases can name files that do
  // not exist.
  const std::vector<Case> cases = {
      {"PAYROLL", "ps_options.dbf", in + "ps_options.dbf"},  // alias, any case
      {in, "ps_options", in + kOptionsWithExtension},        // trailing separator; .dbf found
      {data, "PS_OPTIONS.X", in + "PS_OPTIONS.X"},           // an extension is kept
      {"", "t.dbf", "t.dbf"},                                // relative to the current folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database);
    TDbfDataSet ds;
    ds.SetDatabaseName(c.database);
    ds.SetTableName(c.table);
    EXPECT_EQ(ds.TablePath(), c.path);
  }
  EXPECT_EQ(OpenError("payroll", "ps_options"), "no error");
  EXPECT_EQ(dbf_alias::Lookup(data), data);  // a folder name is listed as itself
}

// The path of the running program file.
std::string ProgramFile() {
  // Zero-filled because readlink writes no terminating NUL; the call is given one byte less than
  // the buffer, so the last zero remains.
  char exe[4096] = {};
#ifdef _WIN32
  if (::GetModuleFileNameA(nullptr, exe, sizeof exe) == 0) return {};
#else
  if (::readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) return {};
#endif
  return exe;
}

TEST_F(DbfDataSetOpen, DefaultDirectoryIsTheProgramFolder) {
  TDbfDataSet ds;
  // Written in lower case: this reserved name, too, is recognized in any case. It resolves to the
  // folder of the running program, not to the current folder.
  ds.SetDatabaseName("default directory");
  ds.SetTableName("x.dbf");
  const std::string exe = ProgramFile();
  // An empty path means the system call failed, and the comparison below would then say nothing
  // about the dataset.
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(ds.TablePath(), (std::filesystem::path(exe).parent_path() / "x.dbf").string());
}

TEST_F(DbfDataSetOpen, OpeningErrors) {
  EXPECT_EQ(OpenError(folder_.File("data"), ""), "Table name missing");
  // The name has no extension and no matching file is found, so the message shows the path with
  // ".DBF" added.
  EXPECT_EQ(OpenError(folder_.File("data"), "missing"),
            "Cannot find file " + folder_.File("data") + kDbfSeparator + "missing.DBF");
  TDbfDataSet ds;
  // This dataset was never opened; even plain reads such as the count and the record number are
  // refused.
  EXPECT_EQ(ErrorOf([&] { ds.RecordCount(); }), "Cannot perform this operation on a closed dataset");
  EXPECT_EQ(ErrorOf([&] { ds.RecNo(); }), "Cannot perform this operation on a closed dataset");
}

TEST_F(DbfDataSetOpen, ClosedOnlyPropertiesRefuseWhileOpen) {
  TDbfDataSet ds;
  ds.SetDatabaseName("payroll");
  ds.SetTableName("ps_options.dbf");
  ds.Open();
  // Names and key are fixed for as long as the table is open; the two settings after them may
  // change and reach the engine immediately.
  const std::string open = "Cannot perform this operation on an open dataset";
  EXPECT_EQ(ErrorOf([&] { ds.SetTableName("other.dbf"); }), open);
  EXPECT_EQ(ErrorOf([&] { ds.SetDatabaseName("x"); }), open);
  EXPECT_EQ(ErrorOf([&] { ds.SetEncryptionKey("k"); }), open);
  ds.SetUseDeleted(true);  // takes effect at once
  EXPECT_TRUE(ds.Engine()->AcceptDeleted());
  ds.SetAutoFlush(true);
  EXPECT_TRUE(ds.Engine()->AutoFlush());
}

TEST_F(DbfDataSetOpen, AFileThatIsNotWritableOpensReadOnly) {
  DbfFaultOs os;
  os.RefuseWrites();  // as the system refuses a file without write permission
  // Declared after the fault layer and before the dataset, so on return the dataset goes first,
  // then the installation, then the layer itself.
  const DbfOsInstalled installed(os);
  TDbfDataSet ds;
  ds.SetDatabaseName("payroll");
  ds.SetTableName("ps_options.dbf");
  ds.Open();
  // The test never asked for read-only: Open fell back to it when write access was refused,
  // instead of failing.
  EXPECT_TRUE(ds.ReadOnly());
  EXPECT_FALSE(ds.CanModify());
  EXPECT_EQ(ErrorOf([&] { ds.Edit(); }), "Cannot modify a read-only dataset");
  EXPECT_EQ(ds.FieldByName("CNAMEORG").AsString(), "Org");
}

}  // namespace
