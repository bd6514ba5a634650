/*
 * Copies editor values into the columns of one record and posts it, for a new or an existing
 * employee. AppendEmployee opens an insert and RewriteEmployee an edit; both then hand over to
 * WriteAndPost, which ends the pending change by a post or a cancel. A rewrite compares the key
 * twice, before and after the lock is taken.
 */
#include "employees/employee_record.h"

#include <optional>
#include <string>

#include "core/catalog/table_catalog.h"
#include "framework/data/trim.h"

namespace employees {

namespace col = tables::col;

namespace {

// How the card type's text is stored: AppendEmployee passes Trimmed, RewriteEmployee AsTyped.
enum class CardType { Trimmed, AsTyped };

class Writer {
 public:
  explicit Writer(data::DataSet& ds) : ds_(ds) {}

  void Text(const char* column, std::string_view text) const { Field(column).SetAsString(text); }
  void Trimmed(const char* column, std::string_view text) const { Text(column, data::Trim(text)); }
  // Clearing on nullopt matches the reading side, where TextKey and NumberKey turn an empty column
  // back into nullopt.
  void Key(const char* column, const std::optional<std::string>& key) const {
    key ? Field(column).SetAsString(*key) : Field(column).Clear();
  }
  void Key(const char* column, std::optional<int> key) const {
    key ? Field(column).SetAsInteger(*key) : Field(column).Clear();
  }
  void Day(const char* column, data::Date date) const { Field(column).SetAsDate(date); }

 private:
  data::Field& Field(const char* column) const { return ds_.FieldByName(column); }

  data::DataSet& ds_;
};

// REQUIRES: employees in edit or insert state.
void WriteColumns(data::DataSet& employees, const EmployeeValues& v, std::string_view org, CardType cardType) {
  const Writer w(employees);
  cardType == CardType::Trimmed ? w.Trimmed(col::kCknNum, v.cardType) : w.Text(col::kCknNum, v.cardType);
  w.Trimmed(col::kLastName, v.lastName);
  w.Trimmed(col::kFirstName, v.firstName);
  w.Trimmed(col::kSecondNam, v.secondName);
  w.Key(col::kCusMail, v.sex);
  w.Day(col::kBirthday, v.birthday);
  w.Trimmed(col::kBirPlc, v.birthPlace);
  // ReadEmployeeValues leaves citizen empty, so values that have not been through the residency
  // rule would blank this column.
  w.Trimmed(col::kCitizen, v.citizen);
  w.Key(col::kCntrCod, v.country);
  w.Key(col::kDocType, v.docType);
  w.Trimmed(col::kDocSer, v.docSeries);
  w.Trimmed(col::kDocNum, v.docNumber);
  w.Day(col::kDocWhen, v.docWhen);
  w.Trimmed(col::kDocWho, v.docWho);
  w.Trimmed(col::kEName, v.latinFirstName);
  w.Trimmed(col::kEFName, v.latinLastName);
  // The region's key goes to kReg, while kRegion on the next line takes the district's text;
  // ReadEmployeeValues uses the same pairing.
  w.Key(col::kReg, v.region);
  w.Trimmed(col::kRegion, v.district);
  w.Trimmed(col::kCity, v.city);
  if (!data::Trim(v.place).empty()) w.Key(col::kPlaceType, v.placeType);
  w.Trimmed(col::kPlace, v.place);
  w.Key(col::kStreetTyp, v.streetType);
  w.Trimmed(col::kStreet, v.street);
  w.Trimmed(col::kHouse, v.house);
  w.Trimmed(col::kBody, v.body);
  w.Trimmed(col::kFlat, v.flat);
  w.Trimmed(col::kPhone1, v.phone);
  w.Trimmed(col::kSnils, v.snils);
  w.Trimmed(col::kDocPodr, v.docPodr);
  w.Trimmed(col::kNCard, v.account);
  w.Text(col::kNumReestrLower, org);
}

// Writes the columns and posts; a failure cancels the pending change (which
// releases the record lock) before it propagates.
void WriteAndPost(data::DataSet& employees, const EmployeeValues& v, std::string_view org, CardType cardType) {
  try {
    WriteColumns(employees, v, org, cardType);
    employees.Post();
  } catch (...) {
    employees.Cancel();
    throw;
  }
}

}  // namespace

std::int64_t AppendEmployee(data::DataSet& employees, const EmployeeValues& values, std::string_view org) {
  employees.Append();
  WriteAndPost(employees, values, org, CardType::Trimmed);
  // Read after the post, while the new record is still the current one.
  return employees.RecNo();
}

bool GoToEmployee(data::DataSet& employees, std::int64_t recNo, const EmployeeKey& key) {
  // This happens before the number is judged, so the filter is off even after a false result, and
  // nothing here switches it on again.
  if (employees.Filtered()) employees.SetFiltered(false);
  if (recNo < 1) return false;
  employees.SetRecNo(recNo);
  // The number is compared again because the move may not have ended on the wanted record; only
  // then does the key say whether it is the same employee.
  return employees.RecNo() == recNo && CarriesKey(employees, key);
}

bool RewriteEmployee(data::DataSet& employees, std::int64_t recNo, const EmployeeKey& key, const EmployeeValues& values,
                     std::string_view org) {
  if (!GoToEmployee(employees, recNo, key)) return false;
  employees.Edit();  // locks the record and reads it again
  // The first check ran without the lock, so the record could have changed in between. Here key
  // must hold the old names and birth date, not the ones in values: after a change of family name
  // the new one would not match.
  if (!CarriesKey(employees, key)) {
    employees.Cancel();
    return false;
  }
  WriteAndPost(employees, values, org, CardType::AsTyped);
  return true;
}

}  // namespace employees
