/*
 * Reads the current record of an employee dataset into plain values, and reads or compares the key
 * that identifies it. Nothing here moves the dataset or changes it, so the caller must have placed
 * it on the wanted record. A key taken by ReadEmployeeKey before editing is what CarriesKey later
 * compares with the record.
 */
#include "employees/employee_values.h"

#include "core/catalog/table_catalog.h"
#include "framework/data/trim.h"

namespace employees {

namespace col = tables::col;

namespace {

std::string Text(const data::DataSet& ds, const char* column) { return ds.FieldByName(column).AsString(); }

std::optional<std::string> TextKey(const data::DataSet& ds, const char* column) {
  std::string text = Text(ds, column);
  // The blanks are trimmed only for this test; a key that is not blank is returned as read, since
  // the dictionaries look for an exact match.
  if (data::TrimRightBlanks(text).empty()) return std::nullopt;
  return text;
}

std::optional<int> NumberKey(const data::DataSet& ds, const char* column) {
  const data::Field& field = ds.FieldByName(column);
  // Tested before the conversion so that an empty column stays apart from a stored 0, which is
  // returned as the key 0.
  if (field.IsNull()) return std::nullopt;
  return field.AsInteger();
}

bool SameName(const data::DataSet& ds, const char* column, const std::string& name) {
  // Both sides lose their trailing blanks, so "ANNA  " equals "ANNA", while a different case still
  // makes the names differ.
  return data::TrimRightBlanks(Text(ds, column)) == data::TrimRightBlanks(name);
}

}  // namespace

EmployeeValues ReadEmployeeValues(const data::DataSet& employees) {
  const data::DataSet& e = employees;
  EmployeeValues v;
  v.lastName = Text(e, col::kLastName);
  v.firstName = Text(e, col::kFirstName);
  v.secondName = Text(e, col::kSecondNam);
  // The column constant does not resemble the field, but WriteColumns stores the sex in the same
  // kCusMail, so the two must stay paired.
  v.sex = TextKey(e, col::kCusMail);
  v.birthday = e.FieldByName(col::kBirthday).AsDate();
  v.birthPlace = Text(e, col::kBirPlc);
  v.phone = Text(e, col::kPhone1);
  v.snils = Text(e, col::kSnils);
  v.docType = TextKey(e, col::kDocType);
  v.docSeries = Text(e, col::kDocSer);
  v.docNumber = Text(e, col::kDocNum);
  v.docPodr = Text(e, col::kDocPodr);
  v.docWhen = e.FieldByName(col::kDocWhen).AsDate();
  v.docWho = Text(e, col::kDocWho);
  v.country = NumberKey(e, col::kCntrCod);
  v.region = NumberKey(e, col::kReg);
  v.district = Text(e, col::kRegion);
  v.city = Text(e, col::kCity);
  v.place = Text(e, col::kPlace);
  v.placeType = TextKey(e, col::kPlaceType);
  v.street = Text(e, col::kStreet);
  v.streetType = TextKey(e, col::kStreetTyp);
  v.house = Text(e, col::kHouse);
  v.body = Text(e, col::kBody);
  v.flat = Text(e, col::kFlat);
  v.cardType = Text(e, col::kCknNum);
  v.account = Text(e, col::kNCard);
  v.latinFirstName = Text(e, col::kEName);
  v.latinLastName = Text(e, col::kEFName);
  return v;
}

EmployeeKey ReadEmployeeKey(const data::DataSet& employees) {
  // The values are matched to the members of EmployeeKey by position: first, second, last name,
  // birth date. All three names are strings, so a swapped order would still compile and CarriesKey
  // would then fail on most records.
  return {Text(employees, col::kFirstName), Text(employees, col::kSecondNam), Text(employees, col::kLastName),
          employees.FieldByName(col::kBirthday).AsDate()};
}

bool CarriesKey(const data::DataSet& employees, const EmployeeKey& key) {
  return SameName(employees, col::kFirstName, key.firstName) && SameName(employees, col::kSecondNam, key.secondName) &&
         SameName(employees, col::kLastName, key.lastName) &&
         employees.FieldByName(col::kBirthday).AsDate() == key.birthday;
}

}  // namespace employees
