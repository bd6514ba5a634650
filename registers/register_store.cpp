/*
 * Writes the editor's header and rows into the header table and the row table. Both public saves
 * take the allocation lock first and keep it in a local variable, so it covers the scans for the
 * largest numbers as well as the appends that use them. The header is posted before the rows,
 * which are tied to it by their PID field. The stored count and total are computed from the same
 * vector that AppendRows writes.
 */
#include "registers/register_store.h"
#include "core/catalog/table_catalog.h"

#include "framework/data/errors.h"

namespace registers {

namespace {

void WriteHeaderFields(data::DataSet& head, const HeaderInput& input, const std::vector<RowInput>& rows) {
  head.FieldByName(tables::col::kDdate).SetAsDate(input.date);
  head.FieldByName(tables::col::kPrsnCount).SetAsInteger(static_cast<std::int32_t>(rows.size()));
  head.FieldByName(tables::col::kSumma).SetAsFloat(RowsSum(rows));
  head.FieldByName(tables::col::kCitizen).SetAsString(input.citizen);
  head.FieldByName(tables::col::kComment).SetAsString(input.comment);
  // Without the assignment an edited header keeps its stored code.
  if (!input.keepKvd) head.FieldByName(tables::col::kKvd).SetAsString(input.kvd);
}

}  // namespace

double RowsSum(const std::vector<RowInput>& rows) {
  double sum = 0;
  // Amounts of 100.50, empty and 20 give 120.50.
  for (const RowInput& row : rows) sum += row.summa.value_or(0);
  return sum;
}

RegisterStore::RegisterStore(core::DmTables& dm, std::chrono::milliseconds lockWait)
    : dm_(dm), lockWait_(lockWait) {}

AllocationLock RegisterStore::Lock() const {
  return AllocationLock(dm_.FilePath(core::files::kHeaders), lockWait_);
}

SavedRegister RegisterStore::CreateRegister(std::string_view org, const HeaderInput& input,
                                            const std::vector<RowInput>& rows) {
  AllocationLock lock = Lock();
  SavedRegister saved;
  saved.id = dm_.MaxHeaderId() + 1;
  // If the largest number of this organization on this date is 7, the new register gets 8.
  saved.number = dm_.MaxRegisterNumber(org, input.date) + 1;
  TDbfDataSet& head = dm_.VD_HEAD;
  head.Append();
  head.FieldByName(tables::col::kId).SetAsInteger(saved.id);
  head.FieldByName(tables::col::kINumber).SetAsInteger(saved.number);
  head.FieldByName(tables::col::kNumReestr).SetAsString(org);
  WriteHeaderFields(head, input, rows);
  head.Post();
  AppendRows(saved.id, rows);
  return saved;
}

void RegisterStore::RewriteRegister(std::int32_t id, const HeaderInput& input, const std::vector<RowInput>& rows) {
  AllocationLock lock = Lock();
  TDbfDataSet& head = dm_.VD_HEAD;
  head.Close();
  head.Open();
  // Raised before Edit and before any row is deleted, so a missing header leaves the register's
  // rows untouched.
  if (!head.Locate(tables::col::kId, data::Value(id))) data::Raise(data::msg::kRecordNotFound);
  head.Edit();
  WriteHeaderFields(head, input, rows);
  head.Post();
  // The old rows must go before the new ones are appended: both carry the same PID, so the reverse
  // order would delete the new rows too.
  dm_.DeleteRegisterRows(id);
  AppendRows(id, rows);
}

void RegisterStore::AppendRows(std::int32_t id, const std::vector<RowInput>& rows) {
  // One scan serves the whole batch: with 40 as the largest ID, three rows get 41, 42 and 43. This
  // holds only while the caller keeps the lock.
  std::int32_t next = dm_.MaxRowId() + 1;
  TDbfDataSet& table = dm_.VD_DATABASE;
  for (const RowInput& row : rows) {
    table.Append();
    table.FieldByName(tables::col::kId).SetAsInteger(next++);
    table.FieldByName(tables::col::kPid).SetAsInteger(id);
    table.FieldByName(tables::col::kNCard).SetAsString(row.ncard);
    table.FieldByName(tables::col::kLastName).SetAsString(row.lastName);
    table.FieldByName(tables::col::kFirstName).SetAsString(row.firstName);
    table.FieldByName(tables::col::kSecondNam).SetAsString(row.secondName);
    table.FieldByName(tables::col::kSumma).SetAsFloat(row.summa.value_or(0));
    table.FieldByName(tables::col::kVzs).SetAsFloat(row.vzs.value_or(0));
    table.Post();
  }
  table.Close();
}

}  // namespace registers
