// The data module's table components and its small data services.
//
// The components are unfiltered views of the program folder's tables,
// shared with any other copy of the program: every one is opened shared,
// with exact record counts, deleted records hidden and texts stored as
// given; only PS_DATABASE flushes after every write.
//
//   component          file                    role
//   PS_OPTIONS         ps_options.dbf          organizations; its current record is the current organization
//   VD_HEAD            head_temp.dbf (1)       register headers, written by registers::RegisterStore
//   VD_DATABASE        database_temp.dbf (1)   register rows, written by registers::RegisterStore
//   PS_DATABASE        ps_database.dbf         employees, unfiltered
//   VD_DATABASE_TEMP   vd_database.dbf         earlier register rows, read once by MigrateRegisterRows
//   (1) "vd_head.dbf" / "vd_database.dbf" until PointAtWorkingFiles.
//
// The working register files carry KVD (headers) and VZS (rows) besides the
// columns of the earlier files; each working file that holds no record is
// filled once from its earlier file at start, and the earlier files are never
// written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/catalog/table_catalog.h"
#include "engine/dbf_dataset.h"
#include "framework/data/date.h"

namespace core {

namespace files = tables::files;

// What the organization selector lists: a data source names the dataset it
// feeds and nothing more.
struct DataSource {
  data::DataSet* dataSet = nullptr;
};

// An organization number as the tables compare it (NUM_REESTR, num_reestr,
// CNUMBERORG): exact, case-sensitive, trailing blanks no part of it.
std::string_view OrganizationKey(std::string_view org);

// Gives a table component the application's settings: shared, exact record
// counts, deleted records hidden, no code-page translation, no auto-flush.
void ApplyTableSettings(TDbfDataSet& table);

// Opens the table file of programDir through table with those settings,
// flushing after every write when autoFlush. REQUIRES: table is closed.
void OpenProgramTable(TDbfDataSet& table, const std::string& programDir, const char* file, bool autoFlush = false);

class DmTables {
 public:
  // The components with their settings and file names, not yet bound to a
  // folder and all closed.
  DmTables();
  DmTables(const DmTables&) = delete;
  DmTables& operator=(const DmTables&) = delete;

  TDbfDataSet PS_OPTIONS;
  DataSource dsPS_OPTIONS{&PS_OPTIONS};
  TDbfDataSet VD_HEAD;
  TDbfDataSet VD_DATABASE;
  TDbfDataSet PS_DATABASE;
  TDbfDataSet VD_DATABASE_TEMP;

  // Sets the folder of PS_OPTIONS, PS_DATABASE, VD_HEAD and VD_DATABASE.
  // REQUIRES: those components are closed.
  void BindTables(const std::string& programDir);
  const std::string& ProgramDir() const { return programDir_; }
  // The path of the table fileName in the program folder.
  std::string FilePath(const std::string& fileName) const;

  // Points VD_HEAD at "head_temp.dbf" and VD_DATABASE at "database_temp.dbf".
  // REQUIRES: both closed.
  void PointAtWorkingFiles();

  // Whether the table fileName of the program folder holds at least one
  // visible record, counted by a component of its own.
  bool TableHasRecords(const std::string& fileName) const;

  // When "head_temp.dbf" holds no record, appends to workHead every record of
  // "vd_head.dbf" (read through legacyHead, pointed at it here) with the same
  // values and an empty KVD. Both components are closed afterwards. Returns
  // the number of copied records.
  // REQUIRES: workHead points at the working header file of the program folder.
  int MigrateRegisterHeaders(TDbfDataSet& workHead, TDbfDataSet& legacyHead);
  // The same for the rows: "database_temp.dbf" through VD_DATABASE from
  // "vd_database.dbf" through VD_DATABASE_TEMP, VZS 0. Decides on its own,
  // whatever the header filling did.
  int MigrateRegisterRows();

 private:
  std::string programDir_;
};

}  // namespace core
