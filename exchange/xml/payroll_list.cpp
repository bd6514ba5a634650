/*
 * Reads a crediting list into rows and accepts it only when its stated control sums agree with
 * them. Employees are streamed first, each checked for number, account and amounts while the total
 * is added up in kopecks. The income code, purpose and control sums come from the trailer, which
 * is complete only after the last employee, so the comparison stands at the end.
 */
#include "exchange/xml/payroll_list.h"

#include "exchange/exchange_context.h"
#include "exchange/xml/kopecks.h"
#include "exchange/xml/read_names.h"
#include "exchange/xml/wages_names.h"

namespace exchange::xml {
namespace {

std::string Path(std::string_view a, std::string_view b) { return std::string(a) + "/" + std::string(b); }

// Zero stands for an absent or blank optional amount only; a malformed one is refused even when
// optional. A blank required amount goes on to ParseKopecks, which refuses it.
std::int64_t Amount(const EmployeeElement& e, int npp, std::string_view name, bool required) {
  const std::string text = ValueOf(e.values, name);
  if (text.empty() && !required) return 0;
  std::optional<std::int64_t> kopecks = ParseKopecks(text);
  if (!kopecks)
    throw ExchangeError("Сотрудник Нпп " + std::to_string(npp) + ": значение «" + std::string(name) + "» «" + text +
                        "» не является суммой (строка " + std::to_string(e.line) + ").");
  return *kopecks;
}

}  // namespace

PayrollList ReadPayrollList(const std::filesystem::path& file) {
  WagesDocument doc(file);
  RequireKind(doc, {kCrediting}, "список на зачисление зарплаты");
  PayrollList list;
  list.registerNumber = ValueOf(doc.Root(), kAttrRegisterNumber);
  list.registerDate = data::Date::Parse(ValueOf(doc.Root(), kAttrRegisterDate));
  list.documentId = ValueOf(doc.Root(), kAttrDocumentId);
  NppSequence npp;
  while (std::optional<EmployeeElement> e = doc.NextEmployee()) {
    PayrollRow row;
    row.npp = npp.Take(*e);
    row.line = e->line;
    row.names = NamesOf(e->values);
    row.account = ValueOf(e->values, kAccount);
    // Unlike in the confirmations, an empty account is refused here too.
    if (!IsAccountForm(row.account))
      throw ExchangeError("Сотрудник Нпп " + std::to_string(row.npp) + " (" + row.names.Joined() + "): лицевой счёт «" +
                          row.account + "» не из 20 цифр (строка " + std::to_string(e->line) + ").");
    row.kopecks = Amount(*e, row.npp, kAmount, true);
    row.withheldKopecks = Amount(*e, row.npp, kWithheld, false);
    // Withheld amounts stay out of the total that is compared with the control sum.
    list.totalKopecks += row.kopecks;
    list.rows.push_back(std::move(row));
  }
  // Valid only after NextEmployee has returned nullopt; the reference points into doc.
  const Values& trailer = doc.Trailer();
  list.incomeCode = ValueOf(trailer, kIncomeCode);
  list.purpose = ValueOf(trailer, Path(kPaymentOrder, kPaymentPurpose));

  const std::string count = ValueOf(trailer, Path(kControlSums, kRecordCount));
  const std::string total = ValueOf(trailer, Path(kControlSums, kTotal));
  if (count.empty() || total.empty())
    throw ExchangeError("В файле нет контрольных сумм («" + std::string(kControlSums) + "»: «" +
                        std::string(kRecordCount) + "» и «" + std::string(kTotal) + "»).");
  // Compared as text, so «03» does not match three rows. A list without employees passes if it
  // states 0 and a zero total.
  if (count != std::to_string(list.rows.size()))
    throw ExchangeError("Контрольная сумма не сходится: в файле КоличествоЗаписей «" + count + "», а сотрудников " +
                        std::to_string(list.rows.size()) + ".");
  // Compared as kopecks, so the notation is free: rows of 7000.00 and 250,50 add up to 725050,
  // which «7250.5» matches.
  std::optional<std::int64_t> stated = ParseKopecks(total);
  if (!stated || *stated != list.totalKopecks)
    throw ExchangeError("Контрольная сумма не сходится: в файле СуммаИтого «" + total + "», а сумма строк " +
                        KopecksText(list.totalKopecks) + ".");
  return list;
}

}  // namespace exchange::xml
