/*
 * Creates, rewrites and deletes registers, each a header record plus the rows whose PID is its ID.
 * An operation takes the lock, reads what it needs through BeforeWriting, then makes its change
 * inside WriteAtOnce, which commits both tables or tries to restore them. Errors caught on the way
 * become RegisterWriteFailed with a Russian text. The two table components of dm are shared state:
 * the reading steps leave them open, positioned or filtered for the change that follows, so the
 * order of calls matters.
 */
#include "registers/register_store.h"

#include <algorithm>
#include <memory>

#include "core/catalog/table_catalog.h"
#include "core/table_error_text.h"
#include "engine/dbf_errors.h"
#include "framework/data/errors.h"

namespace registers {

namespace col = tables::col;
namespace files = tables::files;

namespace {

constexpr const char* kSaveFailed = "Реестр не сохранён: ";
constexpr const char* kDeleteFailed = "Реестр не удалён: ";
constexpr const char* kTakenBack = ". Реестры в журнале остались такими, какими были.";
constexpr const char* kTakenBackLater =
    ". Реестры в журнале будут возвращены к прежнему виду при следующем запуске программы.";
constexpr const char* kNoSuchRegister = "его нет в журнале реестров (возможно, его удалила другая копия программы).";
constexpr const char* kInterrupted = "не удалось вернуть к прежнему виду реестры прерванной записи: ";

void Reopen(TDbfDataSet& table) {
  table.Close();
  table.Open();
}

// The largest value of an integer column over the visible records of an
// open table, 0 when there is none.
std::int32_t MaxOfColumn(TDbfDataSet& table, std::string_view column) {
  if (table.RecordCount() == 0) return 0;
  data::Field& field = table.FieldByName(column);
  std::int32_t best = 0;
  for (table.First(); !table.Eof(); table.Next()) best = std::max(best, field.AsInteger());
  return best;
}

// Count and sum are derived from the rows, which keeps the header in step with them. ID, number
// and organization are not set here, so a rewrite leaves them as they were.
void WriteHeaderFields(data::DataSet& head, const HeaderInput& input, const std::vector<RowInput>& rows) {
  head.FieldByName(col::kDdate).SetAsDate(input.date);
  head.FieldByName(col::kPrsnCount).SetAsInteger(static_cast<std::int32_t>(rows.size()));
  head.FieldByName(col::kSumma).SetAsFloat(RowsSum(rows));
  head.FieldByName(col::kCitizen).SetAsString(input.citizen);
  head.FieldByName(col::kComment).SetAsString(input.comment);
  if (!input.keepKvd) head.FieldByName(col::kKvd).SetAsString(input.kvd);
}

// Closes a component whatever its state; a pending change is dropped.
void CloseQuietly(TDbfDataSet& table) {
  try {
    table.Close();
  } catch (...) {
  }
}

}  // namespace

// An empty amount adds 0.
double RowsSum(const std::vector<RowInput>& rows) {
  double sum = 0;
  for (const RowInput& row : rows) sum += row.summa.value_or(0);
  return sum;
}

RegisterStore::RegisterStore(core::DmTables& dm, std::chrono::milliseconds lockWait) : dm_(dm), lockWait_(lockWait) {}

// A change interrupted earlier is restored under the lock, before anything new is read or written.
// If that fails, the operation is refused and the lock is released with the exception.
std::unique_ptr<AllocationLock> RegisterStore::Lock(const char* failure) const {
  try {
    auto lock = std::make_unique<AllocationLock>(dm_.FilePath(files::kHeaders), lockWait_);
    try {
      core::RestoreInterruptedChange(dm_.ProgramDir());
    } catch (const std::exception& e) {
      throw RegisterWriteFailed(failure + (kInterrupted + core::TableErrorText(e)) + ".");
    }
    return lock;
  } catch (const EDbfError& e) {
    throw RegisterWriteFailed(failure + core::TableErrorText(e) + kTakenBack);
  }
}

// Runs a reading step. A RegisterWriteFailed passes unchanged, since its text is already complete;
// other errors close both tables and may say the registers are as they were, because nothing has
// been written yet.
template <class Read>
auto RegisterStore::BeforeWriting(const char* failure, Read read) {
  try {
    return read();
  } catch (const RegisterWriteFailed&) {
    throw;
  } catch (const std::exception& e) {
    CloseQuietly(dm_.VD_HEAD);
    CloseQuietly(dm_.VD_DATABASE);
    throw RegisterWriteFailed(failure + core::TableErrorText(e) + kTakenBack);
  }
}

// The undo record is made before change runs. Both tables are closed before Commit, so an error in
// closing still leads to Restore. If Restore fails too, the message promises the return at the
// next start instead.
template <class Change>
void RegisterStore::WriteAtOnce(const char* failure, const std::vector<core::TouchedTable>& touched, Change change) {
  std::optional<core::TableUndo> undo;
  try {
    undo.emplace(dm_.ProgramDir(), touched);
    change();
    dm_.VD_HEAD.Close();
    dm_.VD_DATABASE.Close();
    undo->Commit();
  } catch (const std::exception& e) {
    std::string message = failure + core::TableErrorText(e);
    CloseQuietly(dm_.VD_HEAD);
    CloseQuietly(dm_.VD_DATABASE);
    bool restored = !undo;  // without its undo record the write never began
    if (undo) {
      try {
        undo->Restore();
        restored = true;
      } catch (const std::exception&) {
      }
    }
    throw RegisterWriteFailed(message + (restored ? kTakenBack : kTakenBackLater));
  }
}

SavedRegister RegisterStore::CreateRegister(std::string_view org, const HeaderInput& input,
                                            const std::vector<RowInput>& rows) {
  const auto lock = Lock(kSaveFailed);
  // Both numbers are taken while the lock is held, so another holder of it cannot be given the
  // same ones. In an empty table both are 1.
  const SavedRegister saved = BeforeWriting(kSaveFailed, [&] {
    return SavedRegister{MaxHeaderId() + 1, MaxRegisterNumber(org, input.date) + 1};
  });
  WriteAtOnce(kSaveFailed, {{files::kHeaders}, {files::kRows}}, [&] {
    TDbfDataSet& head = dm_.VD_HEAD;
    head.Append();
    head.FieldByName(col::kId).SetAsInteger(saved.id);
    head.FieldByName(col::kINumber).SetAsInteger(saved.number);
    head.FieldByName(col::kNumReestr).SetAsString(org);
    WriteHeaderFields(head, input, rows);
    head.Post();
    AppendRows(saved.id, rows);
  });
  OpenOn(saved.id);
  return saved;
}

void RegisterStore::RewriteRegister(std::int32_t id, const HeaderInput& input, const std::vector<RowInput>& rows) {
  const auto lock = Lock(kSaveFailed);
  // The header stays the current record for Edit below, and the rows stay open under their filter
  // for DeleteOpenRows.
  const std::int32_t header = BeforeWriting(kSaveFailed, [&] { return FindHeader(id, kSaveFailed); });
  const std::vector<std::int32_t> stored = BeforeWriting(kSaveFailed, [&] { return OpenRows(id); });
  WriteAtOnce(kSaveFailed, {{files::kHeaders, {header}}, {files::kRows, stored}}, [&] {
    TDbfDataSet& head = dm_.VD_HEAD;
    head.Edit();
    WriteHeaderFields(head, input, rows);
    head.Post();
    // Must come before AppendRows, which takes the filter off: afterwards the loop would delete
    // the rows of every register.
    DeleteOpenRows();
    AppendRows(id, rows);
  });
  OpenOn(id);
}

void RegisterStore::DeleteRegister(std::int32_t id) {
  const auto lock = Lock(kDeleteFailed);
  const std::int32_t header = BeforeWriting(kDeleteFailed, [&] { return FindHeader(id, kDeleteFailed); });
  const std::vector<std::int32_t> stored = BeforeWriting(kDeleteFailed, [&] { return OpenRows(id); });
  WriteAtOnce(kDeleteFailed, {{files::kHeaders, {header}}, {files::kRows, stored}}, [&] {
    DeleteOpenRows();
    dm_.VD_HEAD.Delete();
  });
}

void RegisterStore::OpenOn(std::int32_t id) {
  try {
    Reopen(dm_.VD_HEAD);
    dm_.VD_HEAD.Locate(col::kId, data::Value(id));
  } catch (const std::exception&) {  // the write is done; the next reader opens the table again
    CloseQuietly(dm_.VD_HEAD);
  }
}

// Leaves the table open on the header found and returns its record number for the undo record; a
// missing one closes the table and throws.
std::int32_t RegisterStore::FindHeader(std::int32_t id, const char* failure) {
  TDbfDataSet& head = dm_.VD_HEAD;
  Reopen(head);
  if (!head.Locate(col::kId, data::Value(id))) {
    head.Close();
    throw RegisterWriteFailed(failure + std::string(kNoSuchRegister));
  }
  return static_cast<std::int32_t>(head.RecNo());
}

std::vector<std::int32_t> RegisterStore::OpenRows(std::int32_t id) {
  TDbfDataSet& table = dm_.VD_DATABASE;
  table.Close();
  table.SetFilter("pid = " + std::to_string(id));
  table.SetFiltered(true);
  table.Open();
  std::vector<std::int32_t> numbers;
  for (table.First(); !table.Eof(); table.Next()) numbers.push_back(static_cast<std::int32_t>(table.RecNo()));
  return numbers;
}

void RegisterStore::DeleteOpenRows() {
  TDbfDataSet& table = dm_.VD_DATABASE;
  // From the first on, each delete moves to the next row; from the last, it
  // would look back past every row deleted before.
  table.First();
  while (!table.IsEmpty()) table.Delete();
}

// Rows get new IDs on each save, counted on from the largest in the whole table: after 41 come 42,
// 43 and so on. Empty amounts are stored as 0.
void RegisterStore::AppendRows(std::int32_t id, const std::vector<RowInput>& rows) {
  std::int32_t next = MaxRowId() + 1;
  TDbfDataSet& table = dm_.VD_DATABASE;
  for (const RowInput& row : rows) {
    table.Append();
    table.FieldByName(col::kId).SetAsInteger(next++);
    table.FieldByName(col::kPid).SetAsInteger(id);
    table.FieldByName(col::kNCard).SetAsString(row.ncard);
    table.FieldByName(col::kLastName).SetAsString(row.lastName);
    table.FieldByName(col::kFirstName).SetAsString(row.firstName);
    table.FieldByName(col::kSecondNam).SetAsString(row.secondName);
    table.FieldByName(col::kSumma).SetAsFloat(row.summa.value_or(0));
    table.FieldByName(col::kVzs).SetAsFloat(row.vzs.value_or(0));
    table.Post();
  }
}

std::int32_t RegisterStore::MaxHeaderId() {
  Reopen(dm_.VD_HEAD);
  return MaxOfColumn(dm_.VD_HEAD, col::kId);
}

std::int32_t RegisterStore::MaxRowId() {
  TDbfDataSet& table = dm_.VD_DATABASE;
  // IDs are unique across registers, so the maximum is taken without the filter of a single one.
  table.SetFiltered(false);
  Reopen(table);
  return MaxOfColumn(table, col::kId);
}

// Numbers run separately for each organization and date. With 1 and 3 taken that day the result is
// 3, so the next register gets 4 and the gap stays.
std::int32_t RegisterStore::MaxRegisterNumber(std::string_view org, data::Date date) {
  TDbfDataSet& head = dm_.VD_HEAD;
  Reopen(head);
  const std::string_view wanted = core::OrganizationKey(org);
  data::Field& number = head.FieldByName(col::kINumber);
  data::Field& owner = head.FieldByName(col::kNumReestr);
  data::Field& day = head.FieldByName(col::kDdate);
  std::int32_t best = 0;
  for (head.First(); !head.Eof(); head.Next()) {
    if (owner.AsString() == wanted && day.AsDate() == date) best = std::max(best, number.AsInteger());
  }
  return best;
}

}  // namespace registers
