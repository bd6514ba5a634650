/*
 * Keeps the table of files sent to the bank: RecordSentFile appends one row and ReadSentFiles
 * returns them all. Both work through SentTable, which opens the table when made and closes it
 * when destroyed, so that a return or an exception on the way closes it too. Nothing is held open
 * between calls.
 */
#include "exchange/sent_files.h"

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "engine/dbf_dataset.h"

namespace exchange {
namespace {

namespace col = tables::col;

struct SentTable {
  explicit SentTable(const std::string& programDir) {
    // Settings, folder and name must be in place before Open, which works with them.
    core::ApplyTableSettings(table);
    table.SetDatabaseName(programDir);
    table.SetTableName(tables::files::kSentFiles);
    table.Open();
  }
  ~SentTable() { table.Close(); }
  TDbfDataSet table;
};

}  // namespace

void RecordSentFile(const std::string& programDir, const SentFile& file) {
  SentTable t(programDir);
  t.table.Append();
  try {
    t.table.FieldByName(col::kKind).SetAsString(file.kind);
    t.table.FieldByName(col::kRegId).SetAsInteger(file.registerId);
    t.table.FieldByName(col::kCNumberOrg).SetAsString(file.orgNumber);
    t.table.FieldByName(col::kGuid).SetAsString(file.guid);
    t.table.FieldByName(col::kFileName).SetAsString(file.fileName);
    t.table.FieldByName(col::kSent).SetAsString(file.sent);
    t.table.Post();
  } catch (...) {
    // Drops the record begun by Append, so that it is not left half filled when t closes the
    // table; the caller still gets the exception.
    t.table.Cancel();
    throw;
  }
}

std::vector<SentFile> ReadSentFiles(const std::string& programDir) {
  SentTable t(programDir);
  std::vector<SentFile> files;
  if (t.table.IsEmpty()) return files;
  for (t.table.First(); !t.table.Eof(); t.table.Next())
    files.push_back({t.table.FieldByName(col::kKind).AsString(), t.table.FieldByName(col::kRegId).AsInteger(),
                     t.table.FieldByName(col::kCNumberOrg).AsString(), t.table.FieldByName(col::kGuid).AsString(),
                     t.table.FieldByName(col::kFileName).AsString(), t.table.FieldByName(col::kSent).AsString()});
  return files;
}

}  // namespace exchange
