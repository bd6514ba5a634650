/*
 * Loads a payroll file as a new register in two stages: first every row is matched and checked in
 * memory, then the header and the rows go to the register store in one call. ReadPayrollList gives
 * the rows, EmployeesByAccount an index to match them by account, and IncomeCode the header's
 * code. Row problems are gathered and thrown together before the store is called, so the user sees
 * them at once instead of one for each attempt.
 */
#include "exchange/payroll_register.h"

#include <unordered_map>

#include "core/catalog/table_catalog.h"
#include "core/identifiers.h"
#include "exchange/export_file.h"
#include "exchange/xml/kopecks.h"
#include "exchange/xml/payroll_list.h"
#include "framework/data/trim.h"
#include "registers/register_rows.h"
#include "registers/register_store.h"

namespace exchange {
namespace {

namespace col = tables::col;

constexpr std::string_view kNonResidentBalance = "40820";
constexpr std::string_view kNonResidentPrefix = "{VO70060}";  // the crediting file's prefix of the purpose
constexpr std::size_t kProblemsShown = 20;

struct Employee {
  std::string lastName, firstName, secondName;
};

// The working employees of the current organization by account.
std::unordered_map<std::string, Employee> EmployeesByAccount(data::DataSet& view) {
  std::unordered_map<std::string, Employee> byAccount;
  ViewWalk walk(view);
  if (view.IsEmpty()) return byAccount;
  for (view.First(); !view.Eof(); view.Next()) {
    const std::string account(data::Trim(view.FieldByName(col::kNCard).AsString()));
    // Employees without an account are left out. emplace keeps the entry already there, so when
    // two employees share an account the one earlier in the view supplies the names.
    if (!account.empty())
      byAccount.emplace(
          account, Employee{view.FieldByName(col::kLastName).AsString(), view.FieldByName(col::kFirstName).AsString(),
                            view.FieldByName(col::kSecondNam).AsString()});
  }
  return byAccount;
}

// КВД as the register holds it: "" or one digit.
std::string IncomeCode(const std::string& text) {
  // Leading zeros are dropped while more than one character is left: "01" becomes "1", "00"
  // becomes "0", and "012" becomes "12", which is refused. The error quotes the text as it came.
  std::string code = text;
  while (code.size() > 1 && code.front() == '0') code.erase(0, 1);
  if (code.empty() || (code.size() == 1 && code[0] >= '0' && code[0] <= '9')) return code;
  throw ExchangeError("Код вида дохода «" + text + "» не читается: ожидается одна цифра. Реестр не загружен.");
}

}  // namespace

PayrollImportResult ImportPayrollRegister(const std::filesystem::path& file, ExchangeData& data, core::DmTables& dm,
                                          const ExchangeContext& ctx) {
  const Organization org = CurrentOrganization(data);
  // CreateRegister needs the number, so the import ends here, before the file is read, when there
  // is none.
  if (org.number.empty())
    throw ExchangeError("Сначала создайте организацию: «Настройки» → «Справочник организаций» → «Новая».");
  ctx.info.AddInfoLine("Импорт реестра из файла " + PathText(file));
  const xml::PayrollList list = xml::ReadPayrollList(file);

  const std::unordered_map<std::string, Employee> employees = EmployeesByAccount(data.Employees());
  std::vector<std::string> problems;
  std::vector<registers::RowInput> rows;
  // False from the start for a list without rows; otherwise no account would ever turn it false
  // and the register would be marked as a non-resident's.
  bool allNonResident = !list.rows.empty();
  for (const xml::PayrollRow& row : list.rows) {
    const std::string who =
        "Сотрудник Нпп " + std::to_string(row.npp) + " (" + row.names.Joined() + ", счёт " + row.account + "): ";
    auto found = employees.find(row.account);
    // The control key is tested before the result of the lookup, so an account that fails both
    // gets one message, the one about the key.
    if (!core::IsValidAccount(row.account)) {
      problems.push_back(who + "счёт не проходит проверку контрольного ключа.");
    } else if (found == employees.end()) {
      problems.push_back(who + "ни у одного работающего сотрудника организации нет такого счёта.");
    } else {
      // The file's own names serve only the message above; the account alone decides whose row
      // this is.
      registers::RowInput input = registers::RowForEmployee(found->second.lastName, found->second.firstName,
                                                            found->second.secondName, row.account);
      input.summa = xml::KopecksToAmount(row.kopecks);
      // With nothing withheld vzs keeps its default and is not set to a zero amount.
      if (row.withheldKopecks > 0) input.vzs = xml::KopecksToAmount(row.withheldKopecks);
      rows.push_back(std::move(input));
    }
    // One account with another beginning is enough to turn the flag false for the whole register.
    allNonResident = allNonResident && row.account.starts_with(kNonResidentBalance);
  }
  if (!problems.empty()) {
    std::string text = "Реестр не загружен: строки файла не подходят.";
    // Names the first 20 problems and counts the rest: 23 problems give 20 lines and "… и ещё 3".
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) text += "\n" + problems[i];
    if (problems.size() > kProblemsShown) text += "\n… и ещё " + std::to_string(problems.size() - kProblemsShown);
    throw ExchangeError(text);
  }

  registers::HeaderInput header;
  const std::chrono::year_month_day today = Today(ctx.clock);
  // FromYmd's result is dereferenced without a test because the parts come from a day of the
  // clock. Month and day convert only to unsigned, hence the double casts.
  header.date = list.registerDate ? *list.registerDate
                                  : *data::Date::FromYmd(static_cast<int>(today.year()),
                                                         static_cast<int>(static_cast<unsigned>(today.month())),
                                                         static_cast<int>(static_cast<unsigned>(today.day())));
  header.kvd = IncomeCode(list.incomeCode);
  header.citizen = allNonResident ? "Н" : "Р";
  header.comment = list.purpose;
  // Removed only at the very start of the purpose; the same text further on stays.
  if (header.comment.starts_with(kNonResidentPrefix)) header.comment.erase(0, kNonResidentPrefix.size());

  registers::SavedRegister saved;
  // The store's two failures leave as ExchangeError with their text kept; other exceptions pass
  // through unchanged.
  try {
    saved = registers::RegisterStore(dm).CreateRegister(org.number, header, rows);
  } catch (const core::AllocationBusy& busy) {
    throw ExchangeError(busy.what());
  } catch (const registers::RegisterWriteFailed& failed) {
    throw ExchangeError(failed.what());
  }
  // The number is known only from the store's answer, so this line follows the save. The sum is
  // the total given by the list, not one added up here.
  ctx.info.AddInfoLine("Загружен реестр № " + std::to_string(saved.number) + " от " + header.date.ToText() +
                       ": строк " + std::to_string(rows.size()) + ", сумма " + xml::KopecksText(list.totalKopecks));
  ctx.info.AddInfoLine("");
  return {saved.id, saved.number, static_cast<int>(rows.size())};
}

}  // namespace exchange
