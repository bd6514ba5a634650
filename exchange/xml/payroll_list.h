// A crediting list (ЗачислениеЗарплаты) as payroll software writes it, read
// whole into rows before anything is written, with every refusal found on
// the way: rows numbered 1, 2, 3 …, accounts of 20 digits, amounts to the
// kopeck (a comma read as the point), and the control sums
// (КонтрольныеСуммы: КоличествоЗаписей, СуммаИтого) equal to the rows'.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/xml/employee_rows.h"
#include "framework/data/date.h"

namespace exchange::xml {

struct PayrollRow {
  int npp = 0;
  PersonNames names;
  std::string account;
  std::int64_t kopecks = 0;
  std::int64_t withheldKopecks = 0;  // ОбщаяСуммаУдержаний; 0 when absent
  long long line = 0;
};

struct PayrollList {
  std::string registerNumber;  // the writer's own number, for the log
  std::optional<data::Date> registerDate;
  std::string incomeCode;  // КодВидаДохода, "" when absent
  std::string purpose;     // ПлатежноеПоручение/НазначениеПлатежа
  std::string documentId;  // ИдПервичногоДокумента
  std::vector<PayrollRow> rows;
  std::int64_t totalKopecks = 0;  // the rows' sum
};

// Throws ExchangeError (Russian, naming the place and both figures of a
// control sum) when the file is refused.
PayrollList ReadPayrollList(const std::filesystem::path& file);

}  // namespace exchange::xml
