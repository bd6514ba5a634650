/*
 * Lists the employees of one organization and residence by opening the employee table under a
 * filter and walking it once. MakeFilter writes a condition into the filter text when it can be
 * made a literal, and otherwise leaves it to a check run per record. ReadPickerEmployees installs
 * both before Open, copies the wanted fields and leaves the table closed with its filter off.
 */
#include "registers/picker_source.h"

#include <optional>

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "core/main_data.h"
#include "engine/dbf_quote.h"

namespace registers {

namespace col = tables::col;

namespace {

constexpr const char* kWithAccount = "trim(ncard) <> ''";

// The picker's filter text and the record check standing in for the
// literals that cannot be made (an empty check when both can).
struct PickerFilter {
  std::string text;
  data::DataSet::FilterEvent check;
};

PickerFilter MakeFilter(std::string_view org, std::string_view citizen) {
  PickerFilter filter;
  const std::string orgKey(core::OrganizationKey(org));
  std::optional<std::string> orgPart = core::EmployeeViewFilter(orgKey);
  const std::optional<std::string> citizenLiteral = QuoteLiteral(citizen);
  // When the organization condition cannot be written, the deleted test takes its place, so the
  // text still starts with a condition that " and " can follow.
  filter.text = (orgPart ? *orgPart : std::string("deleted <> '*'")) + " and " + kWithAccount;
  if (citizenLiteral) filter.text += std::string(" and CITIZEN = ") + *citizenLiteral;
  if (!orgPart || !citizenLiteral) {
    // Captured by value, because the check runs while the table is being read, after this
    // function's locals are gone.
    filter.check = [orgKey, citizen = std::string(citizen), byOrg = !orgPart,
                    byCitizen = !citizenLiteral](data::DataSet& table) {
      if (byOrg && table.FieldByName(col::kNumReestrLower).AsString() != orgKey) return false;
      return !byCitizen || table.FieldByName(col::kCitizen).AsString() == citizen;
    };
  }
  return filter;
}

}  // namespace

std::vector<PickerEmployee> ReadPickerEmployees(TDbfDataSet& employees, std::string_view org,
                                                std::string_view citizen) {
  // Closed with its filter off when the reading ends, also by an error.
  struct ClosedAfterwards {
    TDbfDataSet& table;
    ~ClosedAfterwards() {
      table.Close();
      table.SetFiltered(false);
      table.OnFilterRecord = nullptr;
    }
  } closing{employees};
  PickerFilter filter = MakeFilter(org, citizen);
  // The table is closed before the filter is set, so Open already works under the new filter and
  // check.
  employees.Close();
  employees.OnFilterRecord = filter.check;
  employees.SetFilter(filter.text);
  employees.SetFiltered(true);
  employees.Open();
  // The fields are looked up once; the loop reads the same references again at each record.
  data::Field& lastName = employees.FieldByName(col::kLastName);
  data::Field& firstName = employees.FieldByName(col::kFirstName);
  data::Field& secondName = employees.FieldByName(col::kSecondNam);
  data::Field& birthday = employees.FieldByName(col::kBirthday);
  data::Field& cknNum = employees.FieldByName(col::kCknNum);
  data::Field& ncard = employees.FieldByName(col::kNCard);
  data::Field& residence = employees.FieldByName(col::kCitizen);
  data::Field& deleted = employees.FieldByName(col::kDeleted);
  std::vector<PickerEmployee> list;
  for (employees.First(); !employees.Eof(); employees.Next()) {
    std::string last = lastName.AsString();
    if (last.empty() || deleted.AsString() == "*") continue;
    // Moving last is fine only after the empty test above; the next pass makes a new string.
    list.push_back({std::move(last), firstName.AsString(), secondName.AsString(), birthday.AsDate(),
                    cknNum.AsString(), ncard.AsString(), residence.AsString()});
  }
  return list;
}

}  // namespace registers
