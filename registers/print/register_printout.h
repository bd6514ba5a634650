// What the printed register shows: the organization, the printed register
// number and date, and one line per register row in the order the editor's
// grid shows them, with the texts of the title, the column header and the
// footer.
//
// The printed number is the organization's number, followed by the letter
// "н" unless the editor's residence choice shows "Резидент" (so also when
// nothing is chosen). Amounts print as "#,##0.00" with Russian grouping:
// 1234.5 prints "1 234,50" (a non-breaking space between the groups).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/data/date.h"
#include "registers/register_store.h"

namespace registers {

inline constexpr const char* kResidentText = "Резидент";

struct PrintoutRow {
  std::string fio;    // family name, first name and patronymic joined by single blanks
  std::string ncard;  // "" when the row has no account
  double summa = 0;   // 0 when empty
  double vzs = 0;     // 0 when empty
};

struct RegisterPrintout {
  std::string orgName;
  std::string number;  // PrintedRegisterNumber
  data::Date date;
  std::vector<PrintoutRow> rows;  // in the printed order
};

// orgNumber, then "н" unless residenceShown is exactly kResidentText.
std::string PrintedRegisterNumber(std::string_view orgNumber, std::string_view residenceShown);

// The line of an editor row: FIO as the editor computes it (both blanks
// always there), empty amounts as 0.
PrintoutRow PrintoutRowOf(const RowInput& row);

// The printout of rows (in the printed order) of a register dated date,
// under the organization orgNumber / orgName with the residence shown as
// residenceShown.
RegisterPrintout MakePrintout(std::string_view orgNumber, std::string_view orgName,
                              std::string_view residenceShown, data::Date date,
                              const std::vector<RowInput>& rows);

// rows in the order the editor's grid shows them on opening: by family name
// ascending in the Russian order, rows of one family name in the given order.
std::vector<RowInput> InOpeningGridOrder(std::vector<RowInput> rows);

// The five lines of the title: the organization, "Реестр № … от dd.mm.yyyy г.",
// the purpose line and the two lines of the bank's details (build constants).
std::vector<std::string> TitleLines(const RegisterPrintout& printout);

// An amount in the form "#,##0.00": "1 234,56", "0,00", "-5,00".
std::string PrintedAmount(double amount);

// The texts of the fixed parts.
inline constexpr const char* kColumnCaptions[] = {"№", "Номер СКС", "Фамилия, имя, отчество", "Сумма", "ВЗС"};
inline constexpr const char* kTotalCaption = "Итого:";
inline constexpr const char* kSignatureLines[] = {"Руководитель:", "", "Главный бухгалтер: ", "", "М.П."};

}  // namespace registers
