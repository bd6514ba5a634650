/*
 * Sets up the table components shared by the application and fills the working register files from
 * the earlier ones. The constructor gives settings and file names, BindTables the folder, and
 * PointAtWorkingFiles then switches the two register components to the working files, which must
 * precede the migrations. Each migration first checks its own target for records, so a second run
 * after a successful copy adds nothing. Headers go through components the caller supplies, rows
 * through the members of the class.
 */
#include "core/dm_tables.h"
#include "core/catalog/table_catalog.h"

#include <filesystem>
#include <initializer_list>

#include "framework/data/trim.h"
#include "framework/data/utf8_path.h"
namespace core {

namespace {

// Appends to target a copy of every record of source, column by column by
// name, then lets fillNew set the columns source lacks. Returns the count.
template <class FillNew>
int CopyRecords(TDbfDataSet& source, TDbfDataSet& target, std::initializer_list<const char*> columns, FillNew fillNew) {
  // Columns are matched by name, so the two files may order them differently. The source is walked
  // from its first record whatever its position was, and an empty source gives 0.
  int copied = 0;
  for (source.First(); !source.Eof(); source.Next()) {
    target.Append();
    for (const char* column : columns) target.FieldByName(column).SetValue(source.FieldByName(column).GetValue());
    // Runs between Append and Post, so the extra column is written as part of the same new record.
    fillNew(target);
    target.Post();
    ++copied;
  }
  return copied;
}

// Lets a migration take a component that is already open: it is refreshed, not opened a second
// time.
void OpenOrRefresh(TDbfDataSet& table) {
  if (table.Active()) table.Refresh();
  else table.Open();
}

}  // namespace

void ApplyTableSettings(TDbfDataSet& table) {
  table.SetExclusive(false);
  table.SetAutoFlush(false);
  table.SetExactCount(true);
  table.SetUseDeleted(false);
  table.SetTranslateASCII(false);
  table.SetLockProtocol(TdbLokProtocol::Default);
}

void OpenProgramTable(TDbfDataSet& table, const std::string& programDir, const char* file, bool autoFlush) {
  ApplyTableSettings(table);
  // Has to follow ApplyTableSettings, which turns auto-flush off.
  table.SetAutoFlush(autoFlush);
  table.SetDatabaseName(programDir);
  table.SetTableName(file);
  table.Open();
}

DmTables::DmTables() {
  for (TDbfDataSet* table : {&PS_OPTIONS, &VD_HEAD, &VD_DATABASE, &PS_DATABASE, &VD_DATABASE_TEMP})
    ApplyTableSettings(*table);
  // Set after the loop, which has just switched auto-flush off for the five components.
  PS_DATABASE.SetAutoFlush(true);
  PS_OPTIONS.SetTableName(files::kOrganizations);
  VD_HEAD.SetTableName(files::kLegacyHeaders);
  VD_DATABASE.SetTableName(files::kLegacyRows);
  PS_DATABASE.SetTableName(files::kEmployees);
  VD_DATABASE_TEMP.SetTableName(files::kLegacyRows);
  // Present on the component and never filled.
  PS_DATABASE.AddCalcField("SELECTED_BOOLEAN", data::FieldType::Boolean);
}

void DmTables::BindTables(const std::string& programDir) {
  programDir_ = programDir;
  // VD_DATABASE_TEMP is left out here; MigrateRegisterRows gives it its folder just before use.
  for (TDbfDataSet* table : {&PS_OPTIONS, &PS_DATABASE, &VD_HEAD, &VD_DATABASE}) table->SetDatabaseName(programDir_);
}

std::string DmTables::FilePath(const std::string& fileName) const {
  return data::PathText(data::Utf8Path(programDir_) / fileName);
}

void DmTables::PointAtWorkingFiles() {
  VD_HEAD.SetTableName(files::kHeaders);
  VD_DATABASE.SetTableName(files::kRows);
}

bool DmTables::TableHasRecords(const std::string& fileName) const {
  // A local component leaves the members' open state and current record alone. With deleted
  // records hidden, a file whose records are all deleted counts as empty, and a migration would
  // fill it.
  TDbfDataSet table;
  ApplyTableSettings(table);
  table.SetDatabaseName(programDir_);
  table.SetTableName(fileName);
  table.Open();
  const bool hasRecords = table.RecordCount() > 0;
  table.Close();
  return hasRecords;
}

int DmTables::MigrateRegisterHeaders(TDbfDataSet& workHead, TDbfDataSet& legacyHead) {
  if (TableHasRecords(files::kHeaders)) return 0;
  legacyHead.SetDatabaseName(programDir_);
  legacyHead.SetTableName(files::kLegacyHeaders);
  workHead.Open();
  OpenOrRefresh(legacyHead);
  const int copied = CopyRecords(legacyHead, workHead,
                                 {tables::col::kId, tables::col::kDdate, tables::col::kDdateExp, tables::col::kINumber,
                                  tables::col::kSelected, tables::col::kNumReestr, tables::col::kPrsnCount,
                                  tables::col::kComment, tables::col::kCitizen, tables::col::kSumma},
                                 [](TDbfDataSet& head) { head.FieldByName(tables::col::kKvd).SetAsString(""); });
  workHead.Close();
  legacyHead.Close();
  return copied;
}

// Needs PointAtWorkingFiles beforehand: until then VD_DATABASE still names the earlier file, and
// the rows would be appended to the very file they are read from.
int DmTables::MigrateRegisterRows() {
  if (TableHasRecords(files::kRows)) return 0;
  VD_DATABASE_TEMP.SetDatabaseName(programDir_);
  VD_DATABASE_TEMP.SetTableName(files::kLegacyRows);
  OpenOrRefresh(VD_DATABASE_TEMP);
  VD_DATABASE.Open();
  const int copied = CopyRecords(VD_DATABASE_TEMP, VD_DATABASE,
                                 {tables::col::kId, tables::col::kPid, tables::col::kNCard, tables::col::kLastName,
                                  tables::col::kFirstName, tables::col::kSecondNam, tables::col::kSumma},
                                 [](TDbfDataSet& row) { row.FieldByName(tables::col::kVzs).SetAsFloat(0); });
  VD_DATABASE_TEMP.Close();
  VD_DATABASE.Close();
  return copied;
}

}  // namespace core
