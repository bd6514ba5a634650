/*
 * Derives the residency letter and the looks of dependent boxes whenever a value they rest on
 * changes, and fills an EditorState for a new or a stored employee. Both fillers start from a
 * default state and pass the document type and the citizenship through the event functions, while
 * values that no rule depends on are assigned directly. Keys pass through Found first, so the
 * state holds only keys that exists() confirmed.
 */
#include "employees/editor_rules.h"

#include <utility>

#include "framework/data/trim.h"

namespace employees {

namespace {

// The value of a key that the dictionary holds, else nullopt.
template <class T>
std::optional<T> Found(const EntryExists& exists, Dictionary dictionary, const std::optional<T>& key) {
  // The test of key comes first, so an empty optional is never dereferenced and exists() is not
  // asked about it.
  if (key && exists(dictionary, data::Value(*key))) return key;
  return std::nullopt;
}

}  // namespace

Residency ResidencyFor(std::optional<int> country, const std::optional<std::string>& docType) {
  // An empty optional compares unequal to any value, so a missing choice needs no test of its own
  // here or on the next line.
  const bool home = country == kHomeCountry;
  if (!home && docType != kDocResidence) return {kNonResident, false, false};
  return {kResident, true, home};
}

bool DepartmentCodeShown(const std::optional<std::string>& docType) { return docType == kDocPassport; }

bool SettlementTypeRequired(std::string_view place) { return !data::Trim(place).empty(); }

void UpdateResidency(EditorState& state) {
  const Residency r = ResidencyFor(state.values.country, state.values.docType);
  state.values.citizen = r.citizen;
  state.looks.departmentCodeRequired = r.departmentCodeRequired;
  state.looks.snilsRequired = r.snilsRequired;
}

void ChooseDocumentType(EditorState& state, const std::optional<std::string>& docType) {
  // Choosing the same type again must not run the event, which would empty a department code
  // already typed. On a fresh state nullopt is no change either, so the looks of creation stay.
  if (state.values.docType == docType) return;
  state.values.docType = docType;
  UpdateResidency(state);
  state.looks.departmentCodeShown = DepartmentCodeShown(docType);
  state.values.docPodr.clear();
}

void ChooseCountry(EditorState& state, std::optional<int> country) {
  if (state.values.country == country) return;
  state.values.country = country;
  UpdateResidency(state);
}

void SetPlace(EditorState& state, std::string place) {
  if (state.values.place == place) return;
  state.values.place = std::move(place);
  // The argument has been moved from, so the rule must read the stored copy.
  state.looks.settlementTypeRequired = SettlementTypeRequired(state.values.place);
}

EditorState NewEmployeeEditor(const EntryExists& exists) {
  EditorState state;
  // The template argument is spelled out because T cannot be deduced from a plain string or int
  // through the optional parameter.
  ChooseDocumentType(state, Found<std::string>(exists, Dictionary::DocType, std::string(kDocPassport)));
  ChooseCountry(state, Found<int>(exists, Dictionary::Country, kHomeCountry));
  state.values.region = Found<int>(exists, Dictionary::Region, kDefaultRegion);
  return state;
}

EditorState EditEmployeeEditor(const EmployeeValues& stored, const EntryExists& exists) {
  EditorState state;
  // An alias of state.values, so the direct assignments and the event functions work on the same
  // object.
  EmployeeValues& v = state.values;
  v.lastName = stored.lastName;
  v.firstName = stored.firstName;
  v.secondName = stored.secondName;
  v.sex = Found(exists, Dictionary::Sex, stored.sex);
  v.birthday = stored.birthday;
  v.birthPlace = stored.birthPlace;
  v.phone = stored.phone;
  v.snils = stored.snils;
  ChooseDocumentType(state, Found(exists, Dictionary::DocType, stored.docType));
  v.docSeries = stored.docSeries;
  v.docNumber = stored.docNumber;
  v.docPodr = stored.docPodr;
  v.docWhen = stored.docWhen;
  v.docWho = stored.docWho;
  ChooseCountry(state, Found(exists, Dictionary::Country, stored.country));
  v.region = Found(exists, Dictionary::Region, stored.region);
  v.district = stored.district;
  v.city = stored.city;
  SetPlace(state, stored.place);
  v.placeType = Found(exists, Dictionary::PlaceType, stored.placeType);
  v.street = stored.street;
  v.streetType = Found(exists, Dictionary::StreetType, stored.streetType);
  v.house = stored.house;
  v.body = stored.body;
  v.flat = stored.flat;
  v.cardType = stored.cardType;
  v.account = stored.account;
  v.latinFirstName = stored.latinFirstName;
  v.latinLastName = stored.latinLastName;
  return state;
}

}  // namespace employees
