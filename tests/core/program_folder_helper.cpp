/*
 * Gives each test its own folder of program tables and fills it with records. The generator
 * program runs once per test program, and each ProgramFolder copies its output into a new
 * temporary folder that the destructor removes. The Add methods go through AppendTo, which opens
 * the table, appends one record and closes it again, so no table stays open between calls and the
 * code under test finds the records on disk.
 */
#include "program_folder_helper.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "core/dm_tables.h"

namespace fs = std::filesystem;

namespace test {

namespace {

#ifdef TALCARDS_GEN_TABLES
constexpr const char* kGenerator = TALCARDS_GEN_TABLES;
#else
// Without a path given by the build, the generator is expected under the binary directory. The
// literals are joined by the compiler, so TALCARDS_BINARY_DIR must be a string literal.
constexpr const char* kGenerator = TALCARDS_BINARY_DIR "/tools/gen_tables/gen_tables";
#endif

fs::path NewTempFolder(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so after the call pattern holds the name of
  // the created folder.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  return pattern;
}

// The generator's output, made once per test program and removed at its
// exit (the path is never destroyed, so the exit handler may use it).
const fs::path& GeneratedTables() {
  // A local static is initialized once even when threads race for it. If the lambda throws, it
  // stays uninitialized and the next call tries again.
  static const fs::path* tables = [] {
    auto* out = new fs::path(NewTempFolder("talcards-tables-"));
    // The quotes keep paths with blanks in one piece for the shell.
    const std::string command = std::string("\"") + kGenerator + "\" \"" + out->string() + "\" >/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("table generator failed: " + command);
    std::atexit([] {
      std::error_code ignored;
      // By the time the handler runs tables is set, so this call just returns the path and starts
      // no generator.
      fs::remove_all(GeneratedTables(), ignored);
    });
    return out;
  }();
  return *tables;
}

// Opens file of dir, lets fill write one appended record, posts, closes.
void AppendTo(const std::string& dir, const std::string& file, const std::function<void(TDbfDataSet&)>& fill) {
  TDbfDataSet table;
  core::ApplyTableSettings(table);
  table.SetDatabaseName(dir);
  table.SetTableName(file);
  table.Open();
  table.Append();
  // Runs between Append and Post, so fill should set fields and leave the cursor alone.
  fill(table);
  table.Post();
  table.Close();
}

}  // namespace

// Callers must pass a date that exists, since the result is dereferenced as it comes.
data::Date Day(int year, int month, int day) { return *data::Date::FromYmd(year, month, day); }

void CopyInstalledTables(const fs::path& dir) {
  for (const fs::directory_entry& entry : fs::directory_iterator(GeneratedTables()))
    fs::copy_file(entry.path(), dir / entry.path().filename());
}

ProgramFolder::ProgramFolder() {
  const fs::path dir = NewTempFolder("talcards-dir-");
  CopyInstalledTables(dir);
  // The path ends in a separator, which MainDataTest strips to get the other spelling.
  dir_ = dir.string() + "/";
}

ProgramFolder::~ProgramFolder() {
  std::error_code ignored;
  // The overload with an error code reports a failed removal there instead of throwing from the
  // destructor.
  fs::remove_all(dir_, ignored);
}

void ProgramFolder::AddOrganization(const std::string& number, const std::string& name) const {
  AppendTo(dir_, core::files::kOrganizations, [&](TDbfDataSet& t) {
    t.FieldByName("CNUMBERORG").SetAsString(number);
    t.FieldByName("CNAMEORG").SetAsString(name);
  });
}

void ProgramFolder::AddEmployee(const Employee& employee) const {
  AppendTo(dir_, core::files::kEmployees, [&](TDbfDataSet& t) {
    t.FieldByName("num_reestr").SetAsString(employee.org);
    t.FieldByName("LAST_NAME").SetAsString(employee.lastName);
    // The asterisk is the mark that the employee view's filter excludes with deleted <> '*'.
    t.FieldByName("DELETED").SetAsString(employee.archived ? "*" : "");
    t.FieldByName("SELECTED").SetAsString(employee.marked ? "*" : "");
    t.FieldByName("FIRST_NAME").SetAsString(employee.firstName);
    t.FieldByName("NCARD").SetAsString(employee.account);
  });
}

void ProgramFolder::AddHeader(const std::string& file, const Header& header) const {
  AppendTo(dir_, file, [&](TDbfDataSet& t) {
    t.FieldByName("ID").SetAsInteger(header.id);
    t.FieldByName("NUM_REESTR").SetAsString(header.org);
    t.FieldByName("DDATE").SetAsDate(header.date);
    t.FieldByName("INUMBER").SetAsInteger(header.number);
    t.FieldByName("COMMENT").SetAsString(header.comment);
    // Count and sum are fixed values and do not follow the rows a test adds.
    t.FieldByName("PRSN_COUNT").SetAsInteger(1);
    t.FieldByName("SUMMA").SetAsFloat(100);
    // Legacy and current tables share this method, so a column that the given file lacks is
    // skipped.
    if (data::Field* kvd = t.FindField("KVD")) kvd->SetAsString("1");
  });
}

void ProgramFolder::AddRow(const std::string& file, const Row& row) const {
  AppendTo(dir_, file, [&](TDbfDataSet& t) {
    t.FieldByName("ID").SetAsInteger(row.id);
    t.FieldByName("PID").SetAsInteger(row.pid);
    t.FieldByName("LAST_NAME").SetAsString(row.lastName);
    t.FieldByName("SUMMA").SetAsFloat(row.summa);
    if (data::Field* vzs = t.FindField("VZS")) vzs->SetAsFloat(5);
  });
}

// The loop ends when IsEmpty reports no record, so it depends on a deleted record no longer
// counting as present.
void ProgramFolder::DeleteAll(const std::string& file) const {
  TDbfDataSet table;
  core::ApplyTableSettings(table);
  table.SetDatabaseName(dir_);
  table.SetTableName(file);
  table.Open();
  while (!table.IsEmpty()) table.Delete();
  table.Close();
}

}  // namespace test
