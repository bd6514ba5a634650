/*
 * Tests the register check, which compares a payment register's header, rows and employee
 * directory and returns its findings as lines of text in a fixed order. Most of the work is one
 * table of cases: each case takes a fresh register with nothing to report, changes it, and expects
 * the exact list of lines. Account numbers come from two helpers that pick the last digit by
 * asking core::IsValidAccount, so no key is written out by hand. The last test goes through real
 * tables in a temporary program folder: employees and a register are stored first, then the header
 * table is reopened and positioned before the check reads it.
 */
#include "registers/register_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/catalog/table_catalog.h"
#include "core/identifiers.h"
#include "tests/support/program_folder.h"

namespace {

using registers::RegisterHeader;
using registers::DirectoryEmployee;
using registers::RowInput;

// first19 completed by the one last digit that passes the control key.
std::string Valid(const std::string& first19) {
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  // A string and not an exception: the constants below call this during static initialization,
  // where a throw would end the program before any test ran.
  return "no digit fits";
}

// first19 completed by a last digit that fails the control key.
std::string Invalid(const std::string& first19) {
  const std::string valid = Valid(first19);
  // The digit after the valid one, with 9 going round to 0: a valid 4 gives 5. The 0 is known to
  // fail, because Valid tries it first and would have returned it; the other digits rely on only
  // one digit passing.
  return first19 + (valid.back() == '9' ? '0' : static_cast<char>(valid.back() + 1));
}

// These two are built before main, so core::IsValidAccount must work without any setup by a test.
const std::string kIvanov = Valid("4081781000000000001");
const std::string kPetrov = Valid("4081781000000000002");

// The starting point of every case, which must give no findings by itself: otherwise each expected
// list would need the extra lines too.
struct Register {
  // Count and sum must agree with the rows below: 2 rows, 1000 + 500.5 = 1500.5. "Р" calls for
  // 40817 accounts, and КВД "1" allows the ВЗС amount in the second row. A case that changes an
  // amount has to set the sum again, or a header line joins its result.
  RegisterHeader header{1, 3, *data::Date::FromYmd(2024, 3, 5), "0012", "Р", "1", 2, 1500.5};
  // Only the second row has a ВЗС amount, so the cases that change just the КВД get a line for row
  // 2 alone.
  std::vector<RowInput> rows = {
      {"ИВАНОВ", "ИВАН", "ИВАНОВИЧ", kIvanov, 1000, std::nullopt},
      {"ПЕТРОВ", "ПЁТР", "ПЕТРОВИЧ", kPetrov, 500.5, 100},
  };
  // In the order of the rows, so that directory[1] is the employee of Petrov()'s row; the cases
  // rely on this index.
  std::vector<DirectoryEmployee> directory = {
      {"ИВАНОВ", "ИВАН", "ИВАНОВИЧ", kIvanov},
      {"ПЕТРОВ", "ПЁТР", "ПЕТРОВИЧ", kPetrov},
  };
  RowInput& Petrov() { return rows[1]; }
};

// The prefix of a row's findings: the row's number counted from 1, then the name as it stands in
// the row.
const std::string kRow1 = "Строка 1 (ИВАНОВ ИВАН ИВАНОВИЧ): ";
const std::string kRow2 = "Строка 2 (ПЕТРОВ ПЁТР ПЕТРОВИЧ): ";

// The whole list is compared, so a finding too many, a missing one or a different order fails the
// case just as a wrong text does.
TEST(RegisterCheck, EachProblemIsOneLineNamingItsRow) {
  struct Case {
    const char* what;
    std::function<void(Register&)> change;
    std::vector<std::string> lines;
  };
  // All three pass the control key, so only the intended difference is reported: 40820 in the
  // first five digits, 840 in digits six to eight, or simply another number. The lambdas hold them
  // by reference, so they must live as long as the cases.
  const std::string nonResident = Valid("4082081000000000002");
  const std::string dollars = Valid("4081784000000000002");
  const std::string other = Valid("4081781000000000009");
  // Where a case is about the account itself, it puts the same number into the row and
  // directory[1]; changed in the row alone, it would also be reported as differing from the
  // directory. A blank account is the exception: it is not compared with the directory and gives
  // one line.
  const Case cases[] = {
      {"a sound register", [](Register&) {}, {}},
      // The account.
      {"no account", [](Register& r) { r.Petrov().ncard = "  "; }, {kRow2 + "нет номера счета"}},
      {"19 digits",
       [](Register& r) { r.Petrov().ncard = r.directory[1].ncard = kPetrov.substr(0, 19); },
       {kRow2 + "номер счета «" + kPetrov.substr(0, 19) + "» не из 20 цифр"}},
      {"a letter",
       [](Register& r) { r.Petrov().ncard = r.directory[1].ncard = "4081781000000000000A"; },
       {kRow2 + "номер счета «4081781000000000000A» не из 20 цифр"}},
      {"the control key",
       [](Register& r) { r.Petrov().ncard = r.directory[1].ncard = Invalid("4081781000000000002"); },
       {kRow2 + "номер счета " + Invalid("4081781000000000002") + " не проходит проверку контрольного ключа"}},
      {"blanks and control characters around the account, as the export takes it",
       [](Register& r) { r.Petrov().ncard = " " + kPetrov + "\t"; },
       {}},
      {"a non-resident account in a resident register",
       [&](Register& r) { r.Petrov().ncard = r.directory[1].ncard = nonResident; },
       {kRow2 + "балансовый счет 40820 не подходит реестру резидентов (нужен 40817)"}},
      {"resident accounts in a non-resident register",
       [](Register& r) { r.header.citizen = "Н"; },
       {kRow1 + "балансовый счет 40817 не подходит реестру нерезидентов (нужен 40820)",
        kRow2 + "балансовый счет 40817 не подходит реестру нерезидентов (нужен 40820)"}},
      {"a non-resident account in a non-resident register",
       [&](Register& r) {
         r.header.citizen = "Н";
         // With row 2 gone the header must follow: 1 row and 1000. Petrov stays in the directory,
         // as an employee without a row is no finding.
         r.rows.pop_back();
         r.rows[0].ncard = r.directory[0].ncard = Valid("4082081000000000001");
         r.header.count = 1;
         r.header.sum = 1000;
       },
       {}},
      {"another currency",
       [&](Register& r) { r.Petrov().ncard = r.directory[1].ncard = dollars; },
       {kRow2 + "код валюты счета 840, а нужен 810"}},
      // The amounts.
      {"a zero amount",
       [](Register& r) {
         r.Petrov().summa = 0;
         // The ВЗС amount of 100 would exceed the zero amount and add a second line.
         r.Petrov().vzs.reset();
         r.header.sum = 1000;
       },
       {kRow2 + "сумма 0,00 не больше нуля"}},
      {"an empty amount",
       [](Register& r) {
         // An empty amount is checked and shown as zero, hence the same line as in the case
         // before.
         r.Petrov().summa.reset();
         r.Petrov().vzs.reset();
         r.header.sum = 1000;
       },
       {kRow2 + "сумма 0,00 не больше нуля"}},
      {"a negative amount",
       [](Register& r) {
         r.Petrov().summa = -5;
         r.Petrov().vzs.reset();
         // 1000 - 5 = 995: negative amounts count in the sum of the rows.
         r.header.sum = 995;
       },
       {kRow2 + "сумма -5,00 не больше нуля"}},
      {"a ВЗС amount above the amount",
       [](Register& r) { r.Petrov().vzs = 500.51; },
       {kRow2 + "сумма ВЗС 500,51 больше суммы 500,50"}},
      {"a ВЗС amount equal to the amount", [](Register& r) { r.Petrov().vzs = 500.5; }, {}},
      {"a negative ВЗС amount", [](Register& r) { r.Petrov().vzs = -1; }, {kRow2 + "сумма ВЗС -1,00 меньше нуля"}},
      {"a ВЗС amount without a КВД",
       [](Register& r) { r.header.kvd = " "; },
       {kRow2 + "указана сумма ВЗС, а код КВД реестра не указан"}},
      {"a ВЗС amount under КВД 2",
       [](Register& r) { r.header.kvd = "2"; },
       {kRow2 + "указана сумма ВЗС, а код КВД 2 — доходы, на которые не обращается взыскание"}},
      {"a ВЗС amount under КВД 4",
       [](Register& r) { r.header.kvd = "4"; },
       {kRow2 + "указана сумма ВЗС, а код КВД 4 — доходы, на которые не обращается взыскание"}},
      {"a ВЗС amount under КВД 3", [](Register& r) { r.header.kvd = "3"; }, {}},
      {"a ВЗС amount under КВД 5", [](Register& r) { r.header.kvd = "5"; }, {}},
      {"a zero ВЗС amount needs no КВД",
       [](Register& r) {
         r.header.kvd = "";
         // The КВД is asked for only when there is a ВЗС amount to withhold from: 0 passes with a
         // blank code, while 100 is reported above.
         r.Petrov().vzs = 0;
       },
       {}},
      // Repeats and the directory.
      {"one account twice",
       [](Register& r) { r.Petrov().ncard = r.directory[1].ncard = kIvanov; },
       {kRow2 + "счет " + kIvanov + " уже есть в строке 1"}},
      {"an account no longer the employee's",
       [&](Register& r) { r.directory[1].ncard = other; },
       {kRow2 + "счет " + kPetrov + " не совпадает со счетом сотрудника в справочнике " + other}},
      {"an employee who has no account now",
       [](Register& r) { r.directory[1].ncard = ""; },
       {kRow2 + "счет " + kPetrov + " не совпадает со справочником: у сотрудника нет счета"}},
      {"an employee no longer in the directory",
       [](Register& r) { r.directory.pop_back(); },
       {kRow2 + "сотрудника с таким именем нет в справочнике организации"}},
      {"a namesake's account does not hide the employee's own",
       [&](Register& r) {
         // Put in front, so a check that stopped at the first employee of that name would see the
         // other account and report a mismatch.
         r.directory.insert(r.directory.begin(), {"ПЕТРОВ", "ПЁТР", "ПЕТРОВИЧ", other});
       },
       {}},
      {"an employee now in the archive",
       [](Register& r) { r.directory[1].archived = true; },
       {kRow2 + "сотрудник в архиве"}},
      {"the account of an archived namesake: the row's employee is in the archive",
       [&](Register& r) {
         r.directory[1].archived = true;
         // The working namesake has a different account, so the row belongs to the archived one:
         // the finding is the archive, not a mismatch.
         r.directory.push_back({"ПЕТРОВ", "ПЁТР", "ПЕТРОВИЧ", other});
       },
       {kRow2 + "сотрудник в архиве"}},
      {"working namesakes with other accounts and an archived one with the row's",
       [&](Register& r) {
         r.directory[1].ncard = other;
         r.directory.push_back({"ПЕТРОВ", "ПЁТР", "ПЕТРОВИЧ", ""});
         // The account decides before the working state does: the archived match is reported, and
         // the two working namesakes give no mismatch line.
         r.directory.push_back({"ПЕТРОВ", "ПЁТР", "ПЕТРОВИЧ", kPetrov, true});
       },
       {kRow2 + "сотрудник в архиве"}},
      {"several working namesakes, none with the account",
       [&](Register& r) {
         r.directory[1].ncard = other;
         // The namesake without an account counts too, which makes the 2 in the message.
         r.directory.push_back({"ПЕТРОВ", "ПЁТР", "ПЕТРОВИЧ", ""});
       },
       {kRow2 + "счет " + kPetrov + " не совпадает со счетом ни одного из 2 сотрудников с таким именем в справочнике"}},
      {"names cut to 20 characters in the rows, padded in the directory",
       [](Register& r) {
         // Exactly 20 characters, against 21 and trailing blanks in the directory. The names match
         // only if the directory's is cut to the same length and its padding ignored.
         r.Petrov().lastName = "ПЕТРОВ-ВОДКИН-СОКОЛО";
         r.directory[1].lastName = "ПЕТРОВ-ВОДКИН-СОКОЛОВ   ";
         r.directory[1].firstName = "ПЁТР  ";
       },
       {}},
      // The header.
      {"a count that differs",
       [](Register& r) { r.header.count = 3; },
       {"Заголовок: сотрудников 3, а строк в реестре 2"}},
      {"a total that differs",
       [](Register& r) { r.header.sum = 1500; },
       {"Заголовок: сумма 1500,00, а сумма строк 1500,50"}},
      {"a total that differs only below a kopeck",
       [](Register& r) {
         r.rows[0].summa = 1000.1;
         r.Petrov().summa = 500.4;
       },
       {}},
      {"no rows",
       [](Register& r) {
         r.rows.clear();
         // Zeroed together with the sum, so that only the missing rows are reported and not a
         // differing header.
         r.header.count = 0;
         r.header.sum = 0;
       },
       {"В реестре нет строк"}},
      {"several problems in one row, in the order of the list",
       [](Register& r) {
         // Changed in the row only, so the directory mismatch comes as the last line. A failed
         // control key does not stop the later checks: balance account, currency, amounts, КВД and
         // directory are still reported. The sum of 1000 matches 1000 + 0 and keeps the header out
         // of the list.
         r.Petrov().ncard = Invalid("4082084000000000002");
         r.Petrov().summa = 0;
         r.Petrov().vzs = 1;
         r.header.sum = 1000;
         r.header.kvd = "";
       },
       {kRow2 + "номер счета " + Invalid("4082084000000000002") + " не проходит проверку контрольного ключа",
        kRow2 + "балансовый счет 40820 не подходит реестру резидентов (нужен 40817)",
        kRow2 + "код валюты счета 840, а нужен 810", kRow2 + "сумма 0,00 не больше нуля",
        kRow2 + "сумма ВЗС 1,00 больше суммы 0,00", kRow2 + "указана сумма ВЗС, а код КВД реестра не указан",
        kRow2 + "счет " + Invalid("4082084000000000002") + " не совпадает со счетом сотрудника в справочнике " +
            kPetrov}},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so no change carries over to the next one.
    Register r;
    c.change(r);
    EXPECT_EQ(registers::CheckRegister(r.header, r.rows, r.directory), c.lines) << c.what;
  }
}

TEST(RegisterCheck, TitleAndSummary) {
  registers::RegisterCheck check{Register().header, {}};
  EXPECT_EQ(registers::CheckTitle(check.header), "Проверка реестра № 3 от 05.03.2024");
  EXPECT_EQ(registers::CheckSummary(check), "Проверка реестра № 3 от 05.03.2024: замечаний нет.");
  // The summary gives only the number of findings, not their texts.
  check.findings = {"a", "b"};
  EXPECT_EQ(registers::CheckSummary(check), "Проверка реестра № 3 от 05.03.2024: замечаний: 2.");
}

// A stored register checked against the organization's employees in the
// program folder: an archived employee is named as such, another
// organization's employees do not count.
TEST(RegisterCheck, AStoredRegisterAgainstTheEmployeeTable) {
  testsupport::ProgramFolder folder;
  core::DmTables dm;
  dm.BindTables(folder.Dir());
  dm.PointAtWorkingFiles();
  const std::string other = Valid("4081781000000000009");
  // Designated initializers must follow the order of the struct's fields, which is why archived
  // stands between the names.
  folder.AddEmployee({.org = "0012", .lastName = "ИВАНОВ", .archived = true, .firstName = "ИВАН", .account = kIvanov});
  folder.AddEmployee({.org = "0012", .lastName = "ПЕТРОВ", .firstName = "ПЁТР", .account = other});
  // Has the very account of the register's second row: if the organization were ignored, that row
  // would match and its finding would vanish.
  folder.AddEmployee({.org = "0013", .lastName = "ПЕТРОВ", .firstName = "ПЁТР", .account = kPetrov});
  // Known only in organization 0013, with the right account, so row 3 must still be reported as
  // not in the directory.
  folder.AddEmployee(
      {.org = "0013", .lastName = "СИДОРОВ", .firstName = "СИДОР", .account = Valid("4081781000000000003")});
  registers::RegisterStore store(dm);
  // No count or sum is passed in, and no header line is expected below, so the stored totals must
  // agree with the rows: 3 rows, 100 + 200 + an empty amount = 300.
  const auto saved = store.CreateRegister(
      "0012", {.date = *data::Date::FromYmd(2024, 3, 5), .comment = "Зарплата", .kvd = "1", .citizen = "Р"},
      {{"ИВАНОВ", "ИВАН", "", kIvanov, 100, std::nullopt},
       {"ПЕТРОВ", "ПЁТР", "", kPetrov, 200, std::nullopt},
       {"СИДОРОВ", "СИДОР", "", Valid("4081781000000000003"), std::nullopt, 5}});

  dm.VD_HEAD.Close();
  dm.VD_HEAD.Open();
  // The check takes its register from the current record of VD_HEAD, so the test stops here if the
  // saved one is not found.
  ASSERT_TRUE(dm.VD_HEAD.Locate(tables::col::kId, data::Value(saved.id)));
  const registers::RegisterCheck check = registers::CheckStoredRegister(dm, dm.VD_HEAD);
  EXPECT_EQ(check.header.number, saved.number);
  EXPECT_EQ(check.header.org, "0012");
  // The patronymics are empty, which leaves the blank before the closing bracket. Rows come in
  // stored order, and within row 3 the amounts come before the directory.
  EXPECT_EQ(check.findings, (std::vector<std::string>{
                                "Строка 1 (ИВАНОВ ИВАН ): сотрудник в архиве",
                                "Строка 2 (ПЕТРОВ ПЁТР ): счет " + kPetrov +
                                    " не совпадает со счетом сотрудника в справочнике " + other,
                                "Строка 3 (СИДОРОВ СИДОР ): сумма 0,00 не больше нуля",
                                "Строка 3 (СИДОРОВ СИДОР ): сумма ВЗС 5,00 больше суммы 0,00",
                                "Строка 3 (СИДОРОВ СИДОР ): сотрудника с таким именем нет в справочнике организации"}));
}

}  // namespace
