/*
 * Checks the demo data as it stands in memory, before any table is written. The first three tests
 * feed chosen inputs to the helpers for check numbers, account keys and Latin names; the others
 * build the content with MakeDemoContent() and walk its organizations, employees and registers.
 * Records refer to each other by text: employees and registers carry an organization number, and a
 * register row finds its employee by account. The tests share no state, each building the content
 * it needs.
 */
#include "tools/talcards-cli/demo_data.h"

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <set>
#include <sstream>

#include "core/identifiers.h"

namespace {

using namespace cli::demo;

TEST(DemoData, SnilsCheckNumbers) {
  struct Case {
    const char* nine;
    const char* check;
  };
  // The rows sit on the borders of the rule. For 999999999 the digits weighted 9 down to 1 give 9
  // * 45 = 405, and 405 - 4 * 101 = 1, hence 01; a remainder of 100 does not fit two digits and
  // becomes 00.
  const Case cases[] = {
      {"112233445", "95"},  // weighted sum 95: the sum itself
      {"100427626", "99"},  // 99
      {"100356355", "00"},  // 100
      {"100079190", "00"},  // 101
      {"999999999", "01"},  // 405: remainder modulo 101
      {"106897449", "00"},  // 201: remainder 100
      {"389993780", "00"},  // 302: remainder 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nine);
    const std::string snils = SnilsWithCheck(c.nine);
    EXPECT_EQ(snils, std::string(c.nine) + c.check);
    EXPECT_TRUE(core::IsValidSnils(snils));
  }
}

TEST(DemoData, AccountsCarryTheControlKeyOfThisBank) {
  for (const char* prefix : {"40817810", "40820810"}) {
    for (int n = 0; n < 200; ++n) {
      // At most 199 * 4099 = 815701 is added, so the number keeps seven digits and rest eleven: 8
      // of prefix, 1 of key and 11 make the 20 checked below.
      const std::string rest = "0001" + std::to_string(1000000 + n * 4099);
      const std::string account = AccountWithKey(prefix, rest);
      SCOPED_TRACE(account);
      ASSERT_EQ(account.size(), 20u);
      EXPECT_EQ(account.substr(0, 8), prefix);
      EXPECT_EQ(account.substr(9), rest);
      EXPECT_TRUE(core::IsValidAccount(account));
      std::string otherKey = account;
      // The next digit, with 9 wrapping to 0. It shows that the validator looks at the key and
      // does not accept any 20 digits.
      otherKey[8] = static_cast<char>('0' + (account[8] - '0' + 1) % 10);
      EXPECT_FALSE(core::IsValidAccount(otherKey));
    }
  }
}

TEST(DemoData, LatinNames) {
  struct Case {
    const char* cyrillic;
    std::size_t maxLength;
    const char* latin;
  };
  // The less obvious rows: the soft sign leaves nothing (НАТАЛЬЯ), the hard sign gives IE
  // (ОБЪЕДКОВ), digits and hyphens stay, and a name too long is cut after maxLength Latin letters.
  const Case cases[] = {
      {"ЩЕРБАКОВ", 19, "SHCHERBAKOV"}, {"ЮЛИЯ", 19, "IULIIA"},          {"НАТАЛЬЯ", 19, "NATALIA"},
      {"ЁЛКИНА", 19, "ELKINA"},        {"ХАРИТОНОВ", 19, "KHARITONOV"}, {"ЦЫГАНОВ", 19, "TSYGANOV"},
      {"ЖУКОВ", 19, "ZHUKOV"},         {"ЧЕРНЫХ", 19, "CHERNYKH"},      {"ЮРИЙ", 19, "IURII"},
      {"ОБЪЕДКОВ", 19, "OBIEEDKOV"},   {"ЭРИК-2", 19, "ERIK-2"},        {"КОНСТАНТИНОВСКИЙ", 10, "KONSTANTIN"},
  };
  for (const Case& c : cases) EXPECT_EQ(LatinName(c.cyrillic, c.maxLength), c.latin) << c.cyrillic;
}

// Flattens a content into one text so that two can be compared at once. Only the fields written
// here take part, and each row must have its summa, which is read without a check.
std::string Describe(const DemoContent& content) {
  std::ostringstream s;
  for (const Organization& o : content.organizations) s << o.number << o.name << '\n';
  for (const Employee& e : content.employees)
    s << e.org << e.lastName << e.firstName << e.secondName << e.birthday.ToText() << e.snils << e.account
      << e.docNumber << e.street << e.house << e.archived << e.marked << '\n';
  for (const Register& r : content.registers) {
    s << r.org << r.header.date.ToText() << r.header.comment << r.header.citizen << '\n';
    // -1 stands for a missing vzs, to tell it from a vzs of 0.
    for (const registers::RowInput& row : r.rows) s << row.ncard << *row.summa << row.vzs.value_or(-1) << '\n';
  }
  return s.str();
}

TEST(DemoData, TheSeedFixesTheContents) {
  // Fails if the default seed is another one, or if a first call leaves something behind that
  // changes the second.
  EXPECT_EQ(Describe(MakeDemoContent()), Describe(MakeDemoContent(kDemoSeed)));
  // Without this, a generator that ignores its seed would pass.
  EXPECT_NE(Describe(MakeDemoContent()), Describe(MakeDemoContent(kDemoSeed + 1)));
}

// Compares as QString because the letters are Cyrillic in UTF-8, beyond a bytewise toupper. An
// empty text passes, so the caller checks for that itself.
bool IsCapitals(const std::string& s) {
  const QString q = QString::fromStdString(s);
  return q == q.toUpper();
}

// Every employee as the employee editor would accept and store it.
TEST(DemoData, EmployeesArePlausibleAndValid) {
  const DemoContent content = MakeDemoContent();
  ASSERT_EQ(content.organizations.size(), 2u);
  std::set<std::string> numbers;
  for (const Organization& o : content.organizations) numbers.insert(o.number);
  const data::Date today = *data::Date::FromYmd(2025, 2, 1);
  std::set<std::string> names;
  for (const Employee& e : content.employees) {
    SCOPED_TRACE(e.lastName + " " + e.firstName + " " + e.secondName);
    EXPECT_TRUE(numbers.contains(e.org));
    // insert reports false for a repeated full name, so names are unique across both
    // organizations, the archived employees included.
    EXPECT_TRUE(names.insert(e.lastName + e.firstName + e.secondName).second);
    for (const std::string* text : {&e.lastName, &e.firstName, &e.secondName, &e.latinFirstName, &e.latinLastName})
      EXPECT_TRUE(IsCapitals(*text) && !text->empty());
    // Counted in QString characters: in UTF-8 a Cyrillic name of 20 letters takes 40 bytes.
    EXPECT_LE(QString::fromStdString(e.lastName).size(), 20);  // fits a register row whole
    EXPECT_LE(e.latinLastName.size(), 19u);
    EXPECT_TRUE(e.secondName.ends_with(e.sex == "М" ? "ИЧ" : "НА")) << e.sex;
    EXPECT_TRUE(core::IsValidSnils(e.snils));
    EXPECT_EQ(e.phone.size(), 10u);
    EXPECT_EQ(e.phone[0], '9');
    EXPECT_TRUE(e.cardType == "MIR" || e.cardType == "VISA");
    EXPECT_LT(e.birthday, today);
    EXPECT_LE(e.docDate, today);
    // The earliest day is the first of the month of the 14th birthday. Keeping the day of birth
    // would break for 29.02.1980, as 1994 has no such day and FromYmd would have no date to give.
    EXPECT_GE(e.docDate, *data::Date::FromYmd(e.birthday.Year() + 14, e.birthday.Month(), 1));
    EXPECT_FALSE(e.docSeries.empty() || e.docNumber.empty() || e.docIssuer.empty() || e.birthPlace.empty());
    EXPECT_FALSE(e.street.empty() || e.streetType.empty() || e.house.empty() || e.city.empty());
    EXPECT_EQ(e.region, 66);
    if (e.citizen == "Р") {
      EXPECT_EQ(e.country, 643);
      EXPECT_EQ(e.docType, "Р");
      ASSERT_EQ(e.docDepartment.size(), 7u);
      EXPECT_EQ(e.docDepartment[3], '-');
    } else {
      EXPECT_EQ(e.citizen, "Н");
      EXPECT_NE(e.country, 643);
      EXPECT_NE(e.docType, "Н");  // a residence permit would make a resident
    }
    if (!e.account.empty()) {
      EXPECT_TRUE(core::IsValidAccount(e.account));
      EXPECT_TRUE(e.account.starts_with(e.citizen == "Р" ? "40817810" : "40820810"));
    }
  }
}

// What each organization offers the windows and the exports.
TEST(DemoData, EachOrganizationHasWorkForEveryCommand) {
  const DemoContent content = MakeDemoContent();
  for (const Organization& o : content.organizations) {
    SCOPED_TRACE(o.number);
    EXPECT_EQ(core::MissingXmlDetails(o.xml), std::vector<std::string>{});  // the XML exports work
    EXPECT_EQ(core::XmlDetailProblems(o.xml), std::vector<std::string>{});
    int working = 0, archived = 0, marked = 0, withoutAccount = 0, registers = 0;
    // marked counts working and archived employees alike, withoutAccount the working ones only.
    for (const Employee& e : content.employees) {
      if (e.org != o.number) continue;
      (e.archived ? archived : working) += 1;
      marked += e.marked;
      withoutAccount += !e.archived && e.account.empty();
    }
    for (const Register& r : content.registers) registers += r.org == o.number;
    EXPECT_GE(working, 10);
    EXPECT_GE(archived, 1);
    EXPECT_GE(marked, 2);
    EXPECT_GE(withoutAccount, 2);
    EXPECT_GE(registers, 2);
  }
  // A set, so that an account given twice counts once; the two needed may belong to either
  // organization.
  std::set<std::string> nonResidentAccounts;
  for (const Employee& e : content.employees)
    if (e.citizen == "Н" && !e.account.empty()) nonResidentAccounts.insert(e.account);
  EXPECT_GE(nonResidentAccounts.size(), 2u);
}

// Register rows are employees of the register's organization and residence
// that have an account, each once, with an amount above zero.
TEST(DemoData, RegistersHoldTheirOrganizationsEmployees) {
  const DemoContent content = MakeDemoContent();
  // Points into content.employees, which stays unchanged for the whole test.
  std::map<std::string, const Employee*> byAccount;
  for (const Employee& e : content.employees)
    if (!e.account.empty()) byAccount[e.account] = &e;
  for (const Register& r : content.registers) {
    SCOPED_TRACE(r.org + " " + r.header.date.ToText() + " " + r.header.comment);
    EXPECT_FALSE(r.rows.empty());
    EXPECT_EQ(r.header.kvd, "1");
    // Started anew for each register: an employee may appear in several registers, but once in
    // each.
    std::set<std::string> accounts;
    for (const registers::RowInput& row : r.rows) {
      // Must stop the test here: operator[] below would insert a null pointer for an unknown
      // account, and it is dereferenced at once.
      ASSERT_TRUE(byAccount.contains(row.ncard)) << row.ncard;
      const Employee& e = *byAccount[row.ncard];
      EXPECT_EQ(e.org, r.org);
      EXPECT_EQ(e.citizen, r.header.citizen);
      EXPECT_EQ(row.lastName + row.firstName + row.secondName, e.lastName + e.firstName + e.secondName);
      EXPECT_TRUE(accounts.insert(row.ncard).second);
      ASSERT_TRUE(row.summa.has_value());
      EXPECT_GT(*row.summa, 0);
      if (row.vzs) {
        EXPECT_LT(*row.vzs, *row.summa);
      }
    }
  }
}

}  // namespace
