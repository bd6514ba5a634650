/*
 * Builds the common starting data of the employee tests and opens their table. ValidState() is
 * derived from ValidValues(), which takes its account from ValidAccount(), so a change in one of
 * them reaches the tests that use the others.
 */
#include <gtest/gtest.h>

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "core/identifiers.h"
#include "employee_fixture.h"

namespace test {

std::string ValidAccount(std::string_view ending) {
  // Fifteen digits and an ending of five make the 20 digits of an account number.
  std::string account = "408178100165000" + std::string(ending);
  for (char d = '0'; d <= '9'; ++d) {
    // The ninth digit is the control key. Trying 0 to 9 against the program's own check avoids a
    // second copy of the key formula here.
    account[8] = d;
    if (core::IsValidAccount(account)) return account;
  }
  ADD_FAILURE() << "no control digit for " << account;
  return account;
}

employees::EmployeeValues ValidValues() {
  employees::EmployeeValues v;
  v.lastName = "ИВАНОВ";
  v.firstName = "ИВАН";
  v.secondName = "ИВАНОВИЧ";
  v.sex = "М";
  v.birthday = *data::Date::FromYmd(1980, 5, 17);
  v.birthPlace = "г. Екатеринбург";
  v.phone = "9123456789";
  v.snils = kValidSnils;
  v.docType = employees::kDocPassport;
  v.docSeries = "6500";
  v.docNumber = "123456";
  v.docPodr = "660-001";
  v.docWhen = *data::Date::FromYmd(2005, 6, 1);
  v.docWho = "ОВД Ленинского района";
  v.country = employees::kHomeCountry;
  v.citizen = employees::kResident;
  v.region = employees::kDefaultRegion;
  v.district = "Ленинский";
  v.city = "Екатеринбург";
  v.street = "Ленина";
  v.streetType = "ул";
  v.house = "1";
  v.body = "2";
  v.flat = "3";
  v.cardType = "MIR";
  v.account = ValidAccount();
  v.latinLastName = "IVANOV";
  v.latinFirstName = "IVAN";
  return v;
}

employees::EditorState ValidState() {
  employees::EditorState state{ValidValues(), {}};
  employees::UpdateResidency(state);
  return state;
}

bool AnyEntry(employees::Dictionary, const data::Value&) { return true; }

std::vector<std::string> Lines(const std::string& message) {
  std::vector<std::string> lines;
  if (message.empty()) return lines;
  std::size_t from = 0;
  // The text after the last CR LF is added behind the loop: "a\r\nb" gives "a" and "b", and
  // "a\r\n" gives "a" and an empty line.
  for (std::size_t at; (at = message.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(message.substr(from, at - from));
  lines.push_back(message.substr(from));
  return lines;
}

std::unique_ptr<TDbfDataSet> OpenEmployees(const std::string& dir) {
  auto table = std::make_unique<TDbfDataSet>();
  // Settings, folder and file name are all in place before Open().
  core::ApplyTableSettings(*table);
  table->SetDatabaseName(dir);
  table->SetTableName(tables::files::kEmployees);
  table->Open();
  return table;
}

}  // namespace test
