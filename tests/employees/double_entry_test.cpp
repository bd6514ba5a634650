/*
 * Checks employees::DoubleEntryHint, which searches the employee table for another record of the
 * same person and returns a message naming it, or nothing. A match is the same SNILS, or the same
 * names together with the same birth date. The fixture fills a table with three records, and each
 * test passes typed values with the number of the record being saved, which is left out of the
 * search. Number 4 lies past the three and so excludes none of them.
 */
#include "employees/double_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "employee_fixture.h"
#include "employees/employee_record.h"
#include "tests/support/program_folder.h"

namespace {

namespace col = tables::col;
using employees::EmployeeValues;

// Starts from ValidValues and replaces just the five values that the search compares, so the rest
// cannot explain a different result.
EmployeeValues Person(const char* last, const char* first, const char* second, data::Date birthday, const char* snils) {
  EmployeeValues v = test::ValidValues();
  v.lastName = last;
  v.firstName = first;
  v.secondName = second;
  v.birthday = birthday;
  v.snils = snils;
  return v;
}

// The table holds, in this order:
//   1  ИВАНОВ ИВАН ИВАНОВИЧ 17.05.1980, SNILS 11223344595, organization 0012, archived
//   2  ПЕТРОВ ПЁТР 01.01.1990, SNILS 08765432100, organization 0013
//   3  СИДОРОВ СИДОР 02.02.1992, no SNILS, organization 0013
class DoubleEntryTest : public ::testing::Test {
 protected:
  DoubleEntryTest() {
    const auto table = test::OpenEmployees(folder.Dir());
    employees::AppendEmployee(
        *table, Person("ИВАНОВ", "ИВАН", "ИВАНОВИЧ", testsupport::Day(1980, 5, 17), test::kValidSnils), "0012");
    // Edit works on the current record, so this must follow the append of ИВАНОВ directly, before
    // ПЕТРОВ is added. The mark "*" is what puts "(архив)" into the hint; an archived record is
    // still found.
    table->Edit();
    table->FieldByName(col::kDeleted).SetAsString("*");
    table->Post();
    employees::AppendEmployee(*table, Person("ПЕТРОВ", "ПЁТР", "", testsupport::Day(1990, 1, 1), "08765432100"),
                              "0013");
    employees::AppendEmployee(*table, Person("СИДОРОВ", "СИДОР", "", testsupport::Day(1992, 2, 2), ""), "0013");
  }

  testsupport::ProgramFolder folder;
};

TEST_F(DoubleEntryTest, AnotherRecordWithTheSameSnilsOrNamesAndBirthDateIsNamed) {
  const std::string ivanov =
      "Возможно, сотрудник уже есть в справочнике: ИВАНОВ ИВАН ИВАНОВИЧ, организация 0012 (архив)";
  // ПЕТРОВ has no patronymic, and its absence must not leave a blank before the comma.
  const std::string petrov = "Возможно, сотрудник уже есть в справочнике: ПЕТРОВ ПЁТР, организация 0013";
  struct Row {
    const char* what;
    EmployeeValues typed;
    std::int64_t own;  // the saved record's number
    std::optional<std::string> hint;
  };
  // Outer blanks and letter case, Cyrillic included, do not matter, while a birth date one day off
  // or an added patronymic breaks the match. In the third row the typed SNILS belongs to record 2,
  // which is the saved record itself, so the search passes over it and finds record 1 by names and
  // birth date. Two empty SNILS never count as equal, or record 3 would match a stranger.
  const std::vector<Row> rows = {
      {"same SNILS, other names", Person("КУЗНЕЦОВ", "ОЛЕГ", "", testsupport::Day(1970, 1, 1), "08765432100"), 4,
       petrov},
      {"same SNILS with blanks", Person("КУЗНЕЦОВ", "ОЛЕГ", "", testsupport::Day(1970, 1, 1), " 08765432100 "), 4,
       petrov},
      {"same names and birth date, other SNILS",
       Person("ИВАНОВ", "ИВАН", "ИВАНОВИЧ", testsupport::Day(1980, 5, 17), "08765432100"), 2, ivanov},
      {"names in other letter case", Person("Иванов", "иван", "ИВАНОВИЧ ", testsupport::Day(1980, 5, 17), ""), 4,
       ivanov},
      {"same names, other birth date", Person("ИВАНОВ", "ИВАН", "ИВАНОВИЧ", testsupport::Day(1980, 5, 18), ""), 4,
       std::nullopt},
      {"same names but the patronymic", Person("ПЕТРОВ", "ПЁТР", "ИВАНОВИЧ", testsupport::Day(1990, 1, 1), ""), 4,
       std::nullopt},
      {"no SNILS matches no other empty SNILS", Person("КУЗНЕЦОВ", "ОЛЕГ", "", testsupport::Day(1970, 1, 1), ""), 4,
       std::nullopt},
      {"only the saved record itself", Person("СИДОРОВ", "СИДОР", "", testsupport::Day(1992, 2, 2), ""), 3,
       std::nullopt},
      {"the saved record itself matches by SNILS",
       Person("ПЕТРОВ", "ПЁТР", "", testsupport::Day(1990, 1, 1), "08765432100"), 2, std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(employees::DoubleEntryHint(folder.Dir(), r.own, r.typed), r.hint) << r.what;
}

TEST_F(DoubleEntryTest, TheFirstMatchInTableOrderIsNamed) {
  // SNILS of record 1, names and birth date of record 2.
  const EmployeeValues typed = Person("ПЕТРОВ", "ПЁТР", "", testsupport::Day(1990, 1, 1), test::kValidSnils);
  // Both records match, each in its own way, so the order in the table decides and not the kind of
  // match.
  const std::optional<std::string> hint = employees::DoubleEntryHint(folder.Dir(), 4, typed);
  ASSERT_TRUE(hint);
  EXPECT_NE(hint->find("ИВАНОВ ИВАН ИВАНОВИЧ"), std::string::npos) << *hint;
}

}  // namespace
