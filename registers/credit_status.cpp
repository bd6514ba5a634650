/*
 * Stores the bank's answers row by row and derives result codes, register states and their display
 * texts. All scans the table once and groups its records by register, ForRegister takes one group
 * out of that, and Replace deletes a register's records before appending the new ones. Each call
 * opens its own local dataset, so calls share only the folder path.
 */
#include "registers/credit_status.h"

#include <filesystem>

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "engine/dbf_dataset.h"
#include "framework/data/utf8_path.h"

namespace registers {
namespace {

namespace col = tables::col;

// The error_code overload does not throw on a failed lookup; the failure counts as no table.
bool TableExists(const std::string& dir) {
  std::error_code ec;
  return std::filesystem::exists(data::Utf8Path(dir) / tables::files::kCreditStatus, ec);
}

void OpenTable(TDbfDataSet& table, const std::string& dir) {
  core::OpenProgramTable(table, dir, tables::files::kCreditStatus, /*autoFlush=*/true);
}

// The braced values must follow the member order of RowStatus. The stored code passes through
// CreditResultOf, so a 7 in the table becomes NotCredited, and would be written back by Replace as
// 9.
RowStatus ReadRow(TDbfDataSet& t) {
  return {t.FieldByName(col::kRegId).AsInteger(),   t.FieldByName(col::kRowId).AsInteger(),
          t.FieldByName(col::kNCard).AsString(),    CreditResultOf(t.FieldByName(col::kResult).AsInteger()),
          t.FieldByName(col::kBankText).AsString(), t.FieldByName(col::kReadAt).AsString()};
}

}  // namespace

// NotCredited leaves the switch and shares the last return with values outside the enum, so the
// result is never null.
const char* CreditResultText(CreditResult r) {
  switch (r) {
    case CreditResult::Credited: return "Зачислен";
    case CreditResult::WrongName: return "Неверное ФИО";
    case CreditResult::AccountClosed: return "Счёт закрыт";
    case CreditResult::AccountMissing: return "Счёт не найден";
    case CreditResult::NotCredited: break;
  }
  return "Не зачислен";
}

// Code 9 needs no case of its own: it reaches NotCredited through the default, as unknown codes
// do.
CreditResult CreditResultOf(int code) {
  switch (code) {
    case 0: return CreditResult::Credited;
    case 1: return CreditResult::WrongName;
    case 2: return CreditResult::AccountClosed;
    case 3: return CreditResult::AccountMissing;
    default: return CreditResult::NotCredited;
  }
}

const char* RegisterStateText(RegisterState s) {
  switch (s) {
    case RegisterState::NotSent: return "";
    case RegisterState::Sent: return "Отправлен";
    case RegisterState::Credited: return "Зачислен";
    case RegisterState::PartlyCredited: return "Зачислен частично";
    case RegisterState::NotCredited: return "Не зачислен";
  }
  return "";
}

// Once there are results, exported no longer matters. Two credited out of three give
// PartlyCredited, none of three NotCredited. Results with rowId 0 count as well, so one refused
// answer that matched no row is enough to prevent Credited.
RegisterState StateOf(bool exported, const std::vector<RowStatus>& results) {
  if (results.empty()) return exported ? RegisterState::Sent : RegisterState::NotSent;
  std::size_t credited = 0;
  for (const RowStatus& r : results) credited += r.result == CreditResult::Credited;
  if (credited == results.size()) return RegisterState::Credited;
  return credited == 0 ? RegisterState::NotCredited : RegisterState::PartlyCredited;
}

std::map<std::int32_t, std::vector<RowStatus>> CreditStatusTable::All() const {
  std::map<std::int32_t, std::vector<RowStatus>> all;
  if (!TableExists(programDir_)) return all;
  TDbfDataSet t;
  OpenTable(t, programDir_);
  if (!t.IsEmpty())
    for (t.First(); !t.Eof(); t.Next()) {
      RowStatus r = ReadRow(t);
      all[r.registerId].push_back(std::move(r));
    }
  return all;
}

// Reads the whole table for one register; a caller that needs many registers does better to call
// All once.
std::vector<RowStatus> CreditStatusTable::ForRegister(std::int32_t registerId) const {
  std::map<std::int32_t, std::vector<RowStatus>> all = All();
  auto it = all.find(registerId);
  return it == all.end() ? std::vector<RowStatus>{} : std::move(it->second);
}

// Empty rows simply clear the register's results. The registerId inside each row is ignored in
// favour of the parameter.
void CreditStatusTable::Replace(std::int32_t registerId, const std::vector<RowStatus>& rows) {
  TDbfDataSet t;
  OpenTable(t, programDir_);
  if (!t.IsEmpty()) {
    t.First();
    // Next runs only when nothing was deleted. Calling it after Delete as well would skip the
    // second of two adjacent records of this register.
    while (!t.Eof()) {
      if (t.FieldByName(col::kRegId).AsInteger() == registerId) t.Delete();  // the next record becomes current
      else t.Next();
    }
  }
  for (const RowStatus& r : rows) {
    t.Append();
    t.FieldByName(col::kRegId).SetAsInteger(registerId);
    t.FieldByName(col::kRowId).SetAsInteger(r.rowId);
    t.FieldByName(col::kNCard).SetAsString(r.account);
    t.FieldByName(col::kResult).SetAsInteger(static_cast<int>(r.result));
    t.FieldByName(col::kBankText).SetAsString(r.bankText);
    t.FieldByName(col::kReadAt).SetAsString(r.readAt);
    t.Post();
  }
}

}  // namespace registers
