#include "employees/employee_record.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "framework/data/trim.h"

namespace employees {

namespace col = tables::col;

namespace {

// How the card type's text is stored: AppendEmployee passes Trimmed, RewriteEmployee AsTyped.
enum class CardType { Trimmed, AsTyped };

// One column as New or Edit writes it.
struct ColumnValue {
  const char* column;
  const char* caption;               // the field as the conflict question names it
  std::optional<data::Value> value;  // nullopt: not written (PLACE_TYPE without a settlement)
};

data::Value Trimmed(std::string_view text) { return data::Value(data::Trim(text)); }
template <class T>
data::Value Key(const std::optional<T>& key) {
  return key ? data::Value(*key) : data::Value();
}

// The columns of v in the order they are written; num_reestr is not among them.
std::vector<ColumnValue> Columns(const EmployeeValues& v, CardType cardType) {
  const bool withPlace = !data::Trim(v.place).empty();
  return {
      {col::kCknNum, "Тип карты", cardType == CardType::Trimmed ? Trimmed(v.cardType) : data::Value(v.cardType)},
      {col::kLastName, "Фамилия", Trimmed(v.lastName)},
      {col::kFirstName, "Имя", Trimmed(v.firstName)},
      {col::kSecondNam, "Отчество", Trimmed(v.secondName)},
      {col::kCusMail, "Пол", Key(v.sex)},
      {col::kBirthday, "Дата рождения", data::Value(v.birthday)},
      {col::kBirPlc, "Место рождения", Trimmed(v.birthPlace)},
      {col::kCitizen, "Резидентство", Trimmed(v.citizen)},
      {col::kCntrCod, "Гражданство", Key(v.country)},
      {col::kDocType, "Тип документа", Key(v.docType)},
      {col::kDocSer, "Серия документа", Trimmed(v.docSeries)},
      {col::kDocNum, "Номер документа", Trimmed(v.docNumber)},
      {col::kDocWhen, "Дата выдачи", data::Value(v.docWhen)},
      {col::kDocWho, "Кем выдан", Trimmed(v.docWho)},
      {col::kEName, "Имя (лат)", Trimmed(v.latinFirstName)},
      {col::kEFName, "Фамилия (лат)", Trimmed(v.latinLastName)},
      {col::kReg, "Регион", Key(v.region)},
      {col::kRegion, "Район", Trimmed(v.district)},
      {col::kCity, "Город", Trimmed(v.city)},
      {col::kPlaceType, "Тип населённого пункта", withPlace ? std::optional(Key(v.placeType)) : std::nullopt},
      {col::kPlace, "Населённый пункт", Trimmed(v.place)},
      {col::kStreetTyp, "Тип улицы", Key(v.streetType)},
      {col::kStreet, "Улица", Trimmed(v.street)},
      {col::kHouse, "Дом", Trimmed(v.house)},
      {col::kBody, "Корпус", Trimmed(v.body)},
      {col::kFlat, "Квартира", Trimmed(v.flat)},
      {col::kPhone1, "Моб. телефон", Trimmed(v.phone)},
      {col::kSnils, "СНИЛС", Trimmed(v.snils)},
      {col::kDocPodr, "Код подразделения", Trimmed(v.docPodr)},
      {col::kNCard, "Номер счета", Trimmed(v.account)},
  };
}

// The stored values of the columns, in the order of Columns.
std::vector<data::Value> StoredColumns(const data::DataSet& employees) {
  std::vector<data::Value> stored;
  for (const ColumnValue& c : Columns({}, CardType::AsTyped))
    stored.push_back(employees.FieldByName(c.column).GetValue());
  return stored;
}

// A value as the conflict question shows it.
std::string Shown(const data::Value& value) {
  if (value.Is<std::string>()) return value.Get<std::string>();
  if (value.Is<std::int64_t>()) return std::to_string(value.Get<std::int64_t>());
  if (value.Is<double>()) return data::FloatText(value.Get<double>());
  if (value.Is<data::Date>()) return value.Get<data::Date>().ToText();
  return "";
}

// Writes the columns chosen, then num_reestr = org, and posts; a failure
// cancels the pending change (which releases the record lock) before it
// propagates. REQUIRES: employees in edit or insert state.
void WriteAndPost(data::DataSet& employees, const std::vector<ColumnValue>& columns, const std::vector<bool>& chosen,
                  std::string_view org) {
  try {
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (chosen[i] && columns[i].value) employees.FieldByName(columns[i].column).SetValue(*columns[i].value);
    employees.FieldByName(col::kNumReestrLower).SetAsString(org);
    employees.Post();
  } catch (...) {
    employees.Cancel();
    throw;
  }
}

}  // namespace

std::string ConflictQuestion(const ChangeConflict& conflict) {
  return "В другой копии программы изменено поле «" + conflict.field + "»: «" + conflict.theirs +
         "». Сохранить ваше значение «" + conflict.yours + "»?";
}

std::int64_t AppendEmployee(data::DataSet& employees, const EmployeeValues& values, std::string_view org) {
  const std::vector<ColumnValue> columns = Columns(values, CardType::Trimmed);
  employees.Append();
  WriteAndPost(employees, columns, std::vector<bool>(columns.size(), true), org);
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

OpenedEmployee OpenEmployee(data::DataSet& employees) {
  OpenedEmployee opened{employees.RecNo(), ReadEmployeeKey(employees), ReadEmployeeValues(employees),
                        employees.FieldByName(col::kCitizen).AsString(), StoredColumns(employees)};
  return opened;
}

bool RewriteEmployee(data::DataSet& employees, const OpenedEmployee& opened, const EmployeeValues& values,
                     std::string_view org, const KeepYours& keepYours) {
  EmployeeValues before = opened.values;
  before.citizen = opened.citizen;
  const std::vector<ColumnValue> mine = Columns(values, CardType::AsTyped);
  const std::vector<ColumnValue> was = Columns(before, CardType::AsTyped);
  std::map<std::pair<std::size_t, std::string>, bool> answers;  // (column, their value) -> keep mine
  for (;;) {
    if (!GoToEmployee(employees, opened.recNo, opened.key)) return false;
    // Decided on the record as read now, without its lock, so that no
    // question keeps the record locked.
    const std::vector<data::Value> now = StoredColumns(employees);
    std::vector<bool> chosen(mine.size(), false);
    for (std::size_t i = 0; i < mine.size(); ++i) {
      if (!mine[i].value || mine[i].value == was[i].value) continue;  // not changed by the user
      const std::string theirs = Shown(now[i]), yours = Shown(*mine[i].value);
      if (now[i] == opened.stored[i] || theirs == yours) {
        chosen[i] = true;
        continue;
      }
      auto [answer, asked] = answers.try_emplace({i, theirs}, false);
      if (asked) answer->second = keepYours({mine[i].caption, theirs, yours});
      chosen[i] = answer->second;
    }
    employees.Edit();  // locks the record and reads it again
    if (!CarriesKey(employees, opened.key)) {
      employees.Cancel();
      return false;
    }
    if (StoredColumns(employees) != now) {  // written again meanwhile: decide once more
      employees.Cancel();
      continue;
    }
    WriteAndPost(employees, mine, chosen, org);
    return true;
  }
}

}  // namespace employees
