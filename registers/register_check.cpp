/*
 * Gathers the problems of one register as a list of Russian lines. The stored path reads the
 * header, then its rows, then the employees of the header's organization, and hands all three to
 * the comparison, which needs no tables. There the header totals are compared first, then one
 * RowCheck goes through the rows in table order, adding to the same list. It remembers the
 * accounts it has met, so the order of rows decides which of two equal accounts is reported. An
 * empty list means no remarks.
 */
#include "registers/register_check.h"

#include <cmath>
#include <unordered_map>

#include "core/catalog/table_catalog.h"
#include "core/identifiers.h"
#include "engine/dbf_dataset.h"
#include "framework/data/trim.h"
#include "registers/amount_text.h"
#include "registers/register_rows.h"

namespace registers {

namespace col = tables::col;

namespace {

constexpr std::size_t kAccountLength = 20;
constexpr const char* kResidentBalance = "40817";
constexpr const char* kNonResidentBalance = "40820";
constexpr const char* kRoubles = "810";

// Amounts are compared as whole hundredths, because sums of doubles drift: 0.1 + 0.2 and 0.3 both
// give 30. An amount of 0.004 gives 0 and so counts as not above zero.
long long Cents(double amount) { return std::llround(amount * 100); }

std::string Amount(double amount) { return AmountEditText(amount); }

// True for an empty text too, so the caller tests the length as well.
bool AllDigits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

// Directory names may be longer than a row can hold, so both sides are cut alike before they are
// compared. The separator keeps the parts apart: "AB" + "C" and "A" + "BC" give different keys.
// Letter case counts.
std::string NameKey(std::string_view last, std::string_view first, std::string_view second) {
  const auto part = [](std::string_view s) { return CutToCharacters(data::TrimRightBlanks(s), kRowTextLength); };
  return part(last) + '\x1f' + part(first) + '\x1f' + part(second);
}

// The employees of the directory by their names as rows hold them.
using Directory = std::unordered_map<std::string, std::vector<const DirectoryEmployee*>>;

// The map points into employees, which must outlive it and stay unchanged. Namesakes share one
// key, in directory order.
Directory ByName(const std::vector<DirectoryEmployee>& employees) {
  Directory byName;
  for (const DirectoryEmployee& e : employees) byName[NameKey(e.lastName, e.firstName, e.secondName)].push_back(&e);
  return byName;
}

// One instance serves a whole register, since seen_ carries accounts from row to row. It keeps
// references only, so the header, the directory map and the findings must outlive it.
class RowCheck {
 public:
  RowCheck(const RegisterHeader& header, const Directory& directory, std::vector<std::string>& findings)
      : header_(header), directory_(directory), findings_(findings) {}

  void Check(int number, const RowInput& row) {
    // Set before the first Say of the row, which puts it in front of each finding.
    prefix_ =
        "Строка " + std::to_string(number) + " (" + row.lastName + " " + row.firstName + " " + row.secondName + "): ";
    const std::string account(data::Trim(row.ncard));
    if (account.empty()) {
      Say("нет номера счета");
    } else {
      CheckAccount(account);
    }
    const double summa = row.summa.value_or(0);
    if (Cents(summa) <= 0) Say("сумма " + Amount(summa) + " не больше нуля");
    // A zero counts as no ВЗС amount: the register store writes an empty one as 0.
    if (row.vzs && *row.vzs != 0) CheckVzs(*row.vzs, summa);
    if (!account.empty()) {
      // try_emplace keeps the number already stored, so with one account in rows 2, 5 and 7 both
      // later rows name row 2. A malformed account takes part as well; a missing one does not, or
      // rows without accounts would count as duplicates.
      const auto [earlier, first] = seen_.try_emplace(account, number);
      if (!first) Say("счет " + account + " уже есть в строке " + std::to_string(earlier->second));
      CheckDirectory(row, account);
    }
  }

 private:
  void Say(const std::string& text) { findings_.push_back(prefix_ + text); }

  void CheckAccount(const std::string& account) {
    // The cuts below rely on 20 digits, so a malformed account ends here with one finding. Past
    // this point the findings are independent, and one account can get several.
    if (account.size() != kAccountLength || !AllDigits(account)) {
      Say("номер счета «" + account + "» не из 20 цифр");
      return;
    }
    if (!core::IsValidAccount(account)) Say("номер счета " + account + " не проходит проверку контрольного ключа");
    // Any value other than "Н", an empty one included, is checked as resident.
    const bool resident = header_.citizen != "Н";
    const std::string balance = account.substr(0, 5), wanted = resident ? kResidentBalance : kNonResidentBalance;
    if (balance != wanted)
      Say("балансовый счет " + balance + " не подходит реестру " + (resident ? "резидентов" : "нерезидентов") +
          " (нужен " + wanted + ")");
    // In an account beginning 40817810, characters 0 to 4 give balance 40817 and characters 5 to 7
    // give currency 810.
    const std::string currency = account.substr(5, 3);
    if (currency != kRoubles) Say("код валюты счета " + currency + ", а нужен 810");
  }

  // The tests do not exclude one another: with amount 100, ВЗС 150 and an empty КВД the row gets
  // two findings.
  void CheckVzs(double vzs, double summa) {
    if (Cents(vzs) < 0) Say("сумма ВЗС " + Amount(vzs) + " меньше нуля");
    if (Cents(vzs) > Cents(summa)) Say("сумма ВЗС " + Amount(vzs) + " больше суммы " + Amount(summa));
    const std::string kvd(data::Trim(header_.kvd));
    if (kvd.empty()) Say("указана сумма ВЗС, а код КВД реестра не указан");
    if (kvd == "2" || kvd == "4")
      Say("указана сумма ВЗС, а код КВД " + kvd + " — доходы, на которые не обращается взыскание");
  }

  // Adds at most one finding. Say one namesake is archived with account X and another works with
  // account Y: a row with Y passes, a row with X is reported as archived, and a row with any other
  // account is told Y.
  void CheckDirectory(const RowInput& row, const std::string& account) {
    const auto found = directory_.find(NameKey(row.lastName, row.firstName, row.secondName));
    if (found == directory_.end()) {
      Say("сотрудника с таким именем нет в справочнике организации");
      return;
    }
    std::vector<const DirectoryEmployee*> working;
    bool archivedOwner = false;
    for (const DirectoryEmployee* e : found->second) {
      const bool owner = data::Trim(e->ncard) == account;
      // A working owner of the account settles the row at once, even if an archived namesake with
      // the same account came earlier.
      if (owner && !e->archived) return;
      archivedOwner = archivedOwner || owner;
      if (!e->archived) working.push_back(e);
    }
    // An archived owner outweighs working namesakes, since the account points to the archived
    // person. Working is empty when all found under this name are archived.
    if (archivedOwner || working.empty()) {
      Say("сотрудник в архиве");
      return;
    }
    if (working.size() > 1) {
      Say("счет " + account + " не совпадает со счетом ни одного из " + std::to_string(working.size()) +
          " сотрудников с таким именем в справочнике");
      return;
    }
    const std::string own(data::Trim(working.front()->ncard));
    Say(own.empty() ? "счет " + account + " не совпадает со справочником: у сотрудника нет счета"
                    : "счет " + account + " не совпадает со счетом сотрудника в справочнике " + own);
  }

  const RegisterHeader& header_;
  const Directory& directory_;
  std::vector<std::string>& findings_;
  std::unordered_map<std::string, int> seen_;  // account -> the first row with it
  std::string prefix_;
};

}  // namespace

std::vector<std::string> CheckRegister(const RegisterHeader& header, const std::vector<RowInput>& rows,
                                       const std::vector<DirectoryEmployee>& directory) {
  std::vector<std::string> findings;
  if (rows.empty()) findings.push_back("В реестре нет строк");
  if (header.count != static_cast<std::int32_t>(rows.size()))
    findings.push_back("Заголовок: сотрудников " + std::to_string(header.count) + ", а строк в реестре " +
                       std::to_string(rows.size()));
  if (Cents(header.sum) != Cents(RowsSum(rows)))
    findings.push_back("Заголовок: сумма " + Amount(header.sum) + ", а сумма строк " + Amount(RowsSum(rows)));
  // A named local, because RowCheck keeps a reference to it for the whole loop.
  const Directory byName = ByName(directory);
  RowCheck check(header, byName, findings);
  for (std::size_t i = 0; i < rows.size(); ++i) check.Check(static_cast<int>(i) + 1, rows[i]);
  return findings;
}

std::vector<DirectoryEmployee> ReadDirectory(const std::string& programDir, std::string_view org) {
  TDbfDataSet table;
  core::ApplyTableSettings(table);
  table.SetReadOnly(true);
  table.SetDatabaseName(programDir);
  table.SetTableName(tables::files::kEmployees);
  table.Open();
  std::vector<DirectoryEmployee> employees;
  const std::string_view wanted = core::OrganizationKey(org);
  // The field references are taken once and give the values of whichever record the table stands
  // on.
  data::Field& number = table.FieldByName(col::kNumReestrLower);
  data::Field& lastName = table.FieldByName(col::kLastName);
  data::Field& firstName = table.FieldByName(col::kFirstName);
  data::Field& secondName = table.FieldByName(col::kSecondNam);
  data::Field& ncard = table.FieldByName(col::kNCard);
  data::Field& deleted = table.FieldByName(col::kDeleted);
  if (!table.IsEmpty())
    for (table.First(); !table.Eof(); table.Next())
      if (core::OrganizationKey(number.AsString()) == wanted)
        employees.push_back({lastName.AsString(), firstName.AsString(), secondName.AsString(), ncard.AsString(),
                             data::Trim(deleted.AsString()) == "*"});
  table.Close();
  return employees;
}

RegisterCheck CheckStoredRegister(core::DmTables& dm, data::DataSet& header) {
  RegisterCheck check{ReadRegisterHeader(header), {}};
  // LoadRegisterRows leaves dm's row table closed, so a caller that had it open must open it
  // again.
  const std::vector<RowInput> rows = LoadRegisterRows(dm, check.header.id);
  check.findings = CheckRegister(check.header, rows, ReadDirectory(dm.ProgramDir(), check.header.org));
  return check;
}

std::string CheckTitle(const RegisterHeader& header) {
  return "Проверка реестра № " + std::to_string(header.number) + " от " + header.date.ToText();
}

std::string CheckSummary(const RegisterCheck& check) {
  const std::string title = CheckTitle(check.header);
  if (check.findings.empty()) return title + ": замечаний нет.";
  return title + ": замечаний: " + std::to_string(check.findings.size()) + ".";
}

}  // namespace registers
