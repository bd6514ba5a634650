/*
 * Finds the registers that mention an employee in two passes. RegistersOf walks the row table and
 * collects the parent ids of matching rows, then FillRegisterList walks the headers and copies
 * those whose id was collected. Both passes use the shared tables of dm, so their cursors and open
 * state change for other users of dm.
 */
#include "registers/register_list.h"

#include <unordered_set>

#include "core/catalog/table_catalog.h"

namespace registers {

namespace col = tables::col;

namespace {

// The IDs of the registers holding a row of the employee: one walk over the
// whole row table.
std::unordered_set<std::int32_t> RegistersOf(TDbfDataSet& rows, const EmployeeIdentity& who) {
  std::unordered_set<std::int32_t> ids;
  data::Field& pid = rows.FieldByName(col::kPid);
  data::Field& ncard = rows.FieldByName(col::kNCard);
  data::Field& lastName = rows.FieldByName(col::kLastName);
  data::Field& firstName = rows.FieldByName(col::kFirstName);
  data::Field& secondName = rows.FieldByName(col::kSecondNam);
  for (rows.First(); !rows.Eof(); rows.Next())
    if (ncard.AsString() == who.ncard && lastName.AsString() == who.lastName &&
        firstName.AsString() == who.firstName && secondName.AsString() == who.secondName)
      ids.insert(pid.AsInteger());
  return ids;
}

}  // namespace

std::vector<RegisterListEntry> FillRegisterList(core::DmTables& dm, const EmployeeIdentity& who) {
  TDbfDataSet& head = dm.VD_HEAD;
  TDbfDataSet& rows = dm.VD_DATABASE;
  // Declared before the tables are reopened, so its destructor closes both on every way out, the
  // early returns and exceptions included.
  struct ClosedAfterwards {
    TDbfDataSet& a;
    TDbfDataSet& b;
    ~ClosedAfterwards() {
      a.Close();
      b.Close();
    }
  } closing{head, rows};
  head.Close();
  head.Open();
  rows.Close();
  // LoadRegisterRows leaves its pid filter switched on in this same table; with it, only one
  // register's rows would be searched.
  rows.SetFiltered(false);
  rows.Open();
  std::vector<RegisterListEntry> list;
  if (rows.RecordCount() == 0) return list;
  const std::unordered_set<std::int32_t> ids = RegistersOf(rows, who);
  if (ids.empty()) return list;
  data::Field& id = head.FieldByName(col::kId);
  // Walking the headers, not the unordered ids, keeps the table order and lists a register once
  // however many rows match.
  for (head.First(); !head.Eof(); head.Next()) {
    if (!ids.contains(id.AsInteger())) continue;
    list.push_back({id.AsInteger(), head.FieldByName(col::kDdate).AsDate(), head.FieldByName(col::kINumber).AsInteger(),
                    head.FieldByName(col::kPrsnCount).AsInteger(), head.FieldByName(col::kSumma).AsFloat(),
                    head.FieldByName(col::kComment).AsString(), head.FieldByName(col::kCitizen).AsString()});
  }
  return list;
}

}  // namespace registers
