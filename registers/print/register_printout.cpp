/*
 * Turns editor rows and header values into the texts and numbers the printed register shows.
 * MakePrintout keeps the rows in the order given, so rows meant to print in the grid's order must
 * go through InOpeningGridOrder first. TitleLines takes the number from the printout with its
 * suffix already added.
 */
#include "registers/print/register_printout.h"

#include <QString>
#include <algorithm>

#include "build_constants.h"
#include "framework/text/collation_key.h"
#include "framework/text/number_text.h"

namespace registers {

// The comparison is exact: a different case or a trailing blank in residenceShown also adds the
// letter, as an empty text does.
std::string PrintedRegisterNumber(std::string_view orgNumber, std::string_view residenceShown) {
  std::string number(orgNumber);
  if (residenceShown != kResidentText) number += "н";
  return number;
}

// Both blanks stay even when a name part is empty, so a row with only a family name ends in two
// blanks.
PrintoutRow PrintoutRowOf(const RowInput& row) {
  return {row.lastName + " " + row.firstName + " " + row.secondName, row.ncard, row.summa.value_or(0),
          row.vzs.value_or(0)};
}

RegisterPrintout MakePrintout(std::string_view orgNumber, std::string_view orgName,
                              std::string_view residenceShown, data::Date date,
                              const std::vector<RowInput>& rows) {
  RegisterPrintout printout{std::string(orgName), PrintedRegisterNumber(orgNumber, residenceShown), date, {}};
  printout.rows.reserve(rows.size());
  for (const RowInput& row : rows) printout.rows.push_back(PrintoutRowOf(row));
  return printout;
}

// Each collation key is computed once and paired with its row's index, instead of being rebuilt in
// every comparison. With keys b, a, a the indexes come out as 1, 2, 0.
std::vector<RowInput> InOpeningGridOrder(std::vector<RowInput> rows) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    keys.emplace_back(widgets::CollationKey(QString::fromStdString(rows[i].lastName)), i);
  // Stability is what keeps rows with equal keys in their given order.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RowInput> sorted;
  sorted.reserve(rows.size());
  // Each index occurs once in keys, so no row is moved from twice.
  for (const auto& key : keys) sorted.push_back(std::move(rows[key.second]));
  return sorted;
}

std::vector<std::string> TitleLines(const RegisterPrintout& printout) {
  return {"Название организации: " + printout.orgName,
          "Реестр № " + printout.number + " от " + printout.date.ToText() + " г.",
          "по зачислению денежных средств на текущие счета",
          std::string("в ПАО «Банк «Тальмира», ИНН ") + build::kInn + ", БИК " + build::kBik,
          std::string("к/сч ") + build::kCorrAccount + " в " + build::kBranch + ". "};
}

std::string PrintedAmount(double amount) { return widgets::GroupedNumber(amount, 2).toStdString(); }

}  // namespace registers
