/*
 * Searches the employee table for a record that describes the same person as the typed values, and
 * words the hint from it. Both sides are brought to the same folded Person form, so plain equality
 * is enough to compare them. StoredPerson binds to the fields once and reads the record the
 * dataset stands on, so moving the dataset is what changes its answers.
 */
#include "employees/double_entry.h"

#include <string_view>

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "engine/dbf_dataset.h"
#include "framework/data/cp1251.h"
#include "framework/data/trim.h"

namespace employees {

namespace col = tables::col;

namespace {

// A text as the hint compares it: trimmed, in capitals.
std::string Folded(std::string_view utf8) { return cp1251::ToUpper(cp1251::FromUtf8(data::Trim(utf8))); }

struct Person {
  std::string snils, lastName, firstName, secondName;
  data::Date birthday;

  // An equal, non-empty SNILS settles the match alone. A different or empty one does not rule it
  // out: the three names and the birth date then decide, and all four must agree.
  bool SameAs(const Person& other) const {
    if (!snils.empty() && snils == other.snils) return true;
    return lastName == other.lastName && firstName == other.firstName && secondName == other.secondName &&
           birthday == other.birthday;
  }
};

// The values fill Person by position, so their order must follow its field declarations, here and
// in Current().
Person Typed(const EmployeeValues& v) {
  return {Folded(v.snils), Folded(v.lastName), Folded(v.firstName), Folded(v.secondName), v.birthday};
}

// Keeps references to the dataset's fields, so it must not outlive the dataset.
class StoredPerson {
 public:
  explicit StoredPerson(data::DataSet& ds)
      : snils_(ds.FieldByName(col::kSnils)),
        lastName_(ds.FieldByName(col::kLastName)),
        firstName_(ds.FieldByName(col::kFirstName)),
        secondName_(ds.FieldByName(col::kSecondNam)),
        birthday_(ds.FieldByName(col::kBirthday)),
        org_(ds.FieldByName(col::kNumReestrLower)),
        deleted_(ds.FieldByName(col::kDeleted)) {}

  Person Current() const {
    return {Folded(snils_.AsString()), Folded(lastName_.AsString()), Folded(firstName_.AsString()),
            Folded(secondName_.AsString()), birthday_.AsDate()};
  }

  // Uses the stored spelling, not the folded one. The blank goes in only between names that are
  // present: "Иванов", an empty first name and "Иванович" give "Иванов Иванович".
  std::string Hint() const {
    std::string names;
    for (const data::Field* f : {&lastName_, &firstName_, &secondName_}) {
      const std::string text = f->AsString();
      const std::string_view name = data::Trim(text);
      if (name.empty()) continue;
      if (!names.empty()) names += ' ';
      names += name;
    }
    const std::string org = org_.AsString();
    std::string line = std::string(kDoubleEntryPrefix) + names + ", организация " + std::string(data::Trim(org));
    if (deleted_.AsString() == "*") line += " (архив)";
    return line;
  }

 private:
  const data::Field &snils_, &lastName_, &firstName_, &secondName_, &birthday_, &org_, &deleted_;
};

}  // namespace

std::optional<std::string> DoubleEntryHint(data::DataSet& employees, std::int64_t ownRecNo,
                                           const EmployeeValues& values) {
  const Person typed = Typed(values);
  const StoredPerson stored(employees);
  // The hint has to be built before the next move, while the dataset still stands on the match.
  // The walk leaves the dataset there, or at the end when nothing matches, and does not restore
  // its former position.
  for (employees.First(); !employees.Eof(); employees.Next()) {
    // Without the record number test, a saved employee would match its own record.
    if (employees.RecNo() != ownRecNo && typed.SameAs(stored.Current())) return stored.Hint();
  }
  return std::nullopt;
}

std::optional<std::string> DoubleEntryHint(const std::string& programDir, std::int64_t ownRecNo,
                                           const EmployeeValues& values) {
  // A separate component, so the walk does not move the position of a table used elsewhere. The
  // settings, folder and name are set before Open, and the returned text is a copy that outlives
  // the table.
  TDbfDataSet table;
  core::ApplyTableSettings(table);
  table.SetDatabaseName(programDir);
  table.SetTableName(tables::files::kEmployees);
  table.Open();
  return DoubleEntryHint(table, ownRecNo, values);
}

}  // namespace employees
