/*
 * Builds a ready program folder for a test and writes records into its tables. The table generator
 * runs once, into a shared folder, and each ProgramFolder copies the files from there. The Add
 * methods pass a function that sets fields to Append, which opens the table, adds one record and
 * closes the table again. Nothing stays open between calls, so each record is in the file before
 * the next call begins.
 */
#include "tests/support/program_folder.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "core/dm_tables.h"
#include "tests/support/child_program.h"

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// The generator's output in a folder of its own.
class GeneratedTables : public TempFolder {
 public:
  GeneratedTables() : TempFolder("talcards-tables-") {
    const ProgramRun run = RunProgram(TALCARDS_GEN_TABLES, {Path().string()});
    // Stops the setup with the generator's own error text.
    if (run.status != 0) throw std::runtime_error("table generator failed: " + run.err);
  }
};

// Made once per test program; the folder goes at the program's exit.
const TempFolder& InstalledTables() {
  // Created on the first call. If the constructor throws, the next call tries again.
  static const GeneratedTables tables;
  return tables;
}

}  // namespace

data::Date Day(int year, int month, int day) { return *data::Date::FromYmd(year, month, day); }

// fill runs between Append and Post, so it only has to set fields.
void ProgramFolder::Append(const std::string& file, const std::function<void(TDbfDataSet&)>& fill) const {
  TDbfDataSet table;
  // The settings are applied before the table is opened.
  core::ApplyTableSettings(table);
  table.SetDatabaseName(Dir());
  table.SetTableName(file);
  table.Open();
  table.Append();
  fill(table);
  table.Post();
  table.Close();
}

ProgramFolder::ProgramFolder() : TempFolder("talcards-dir-") {
  // Copying gives each test tables of its own to change; the shared originals stay as generated.
  for (const fs::directory_entry& entry : fs::directory_iterator(InstalledTables().Path()))
    fs::copy_file(entry.path(), Path() / entry.path().filename());
  fs::create_directory(Path("TO_BANK"));
  fs::create_directory(Path("FROM_BANK"));
}

void ProgramFolder::AddOrganization(const std::string& number, const std::string& name) const {
  Append(core::files::kOrganizations, [&](TDbfDataSet& t) {
    t.FieldByName("CNUMBERORG").SetAsString(number);
    t.FieldByName("CNAMEORG").SetAsString(name);
  });
}

void ProgramFolder::AddEmployee(const Employee& employee) const {
  Append(core::files::kEmployees, [&](TDbfDataSet& t) {
    t.FieldByName("num_reestr").SetAsString(employee.org);
    t.FieldByName("LAST_NAME").SetAsString(employee.lastName);
    // Both flags are stored as text: "*" for set, empty for not set.
    t.FieldByName("DELETED").SetAsString(employee.archived ? "*" : "");
    t.FieldByName("SELECTED").SetAsString(employee.marked ? "*" : "");
    t.FieldByName("FIRST_NAME").SetAsString(employee.firstName);
    t.FieldByName("NCARD").SetAsString(employee.account);
  });
}

void ProgramFolder::AddHeader(const std::string& file, const Header& header) const {
  Append(file, [&](TDbfDataSet& t) {
    t.FieldByName("ID").SetAsInteger(header.id);
    t.FieldByName("NUM_REESTR").SetAsString(header.org);
    t.FieldByName("DDATE").SetAsDate(header.date);
    t.FieldByName("INUMBER").SetAsInteger(header.number);
    t.FieldByName("COMMENT").SetAsString(header.comment);
    // The count and sum are fixed and do not follow the rows a test adds with AddRow.
    t.FieldByName("PRSN_COUNT").SetAsInteger(1);
    t.FieldByName("SUMMA").SetAsFloat(100);
    // FindField gives null where the table has no such column, so one method serves both kinds of
    // header file.
    if (data::Field* kvd = t.FindField("KVD")) kvd->SetAsString("1");
  });
}

void ProgramFolder::AddRow(const std::string& file, const Row& row) const {
  Append(file, [&](TDbfDataSet& t) {
    t.FieldByName("ID").SetAsInteger(row.id);
    t.FieldByName("PID").SetAsInteger(row.pid);
    t.FieldByName("LAST_NAME").SetAsString(row.lastName);
    t.FieldByName("SUMMA").SetAsFloat(row.summa);
    // As with KVD, the value is set only in a table that has the column.
    if (data::Field* vzs = t.FindField("VZS")) vzs->SetAsFloat(5);
  });
}

// The loop relies on IsEmpty turning true once every record is marked deleted, so it needs no step
// to the next record.
void ProgramFolder::DeleteAll(const std::string& file) const {
  TDbfDataSet table;
  core::ApplyTableSettings(table);
  table.SetDatabaseName(Dir());
  table.SetTableName(file);
  table.Open();
  while (!table.IsEmpty()) table.Delete();
  table.Close();
}

}  // namespace testsupport
