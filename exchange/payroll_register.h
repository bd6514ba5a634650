// A crediting list written by payroll software (ЗачислениеЗарплаты, read by
// exchange/xml/payroll_list.h) loaded into a new register of the current
// organization.
//
// Every row must name the account of a working employee of the organization
// (20 digits, the control key holding); the register row takes the
// employee's names from the directory, the file's amount and withheld amount
// (ВЗС). The register's date is the file's ДатаРеестра (today when absent),
// its КВД the file's КодВидаДохода ("" or one digit; "01" read as "1"), its
// purpose the payment order's НазначениеПлатежа, and it is a non-resident
// register when every account is a non-resident's (balance account 40820).
// It is numbered and saved by the register store as the editor saves one.
// Every refusal — of the file or of any row, all rows named — writes nothing.
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/dm_tables.h"
#include "exchange/exchange_context.h"
#include "exchange/exchange_data.h"

namespace exchange {

struct PayrollImportResult {
  std::int32_t id = 0;      // the new register's header ID
  std::int32_t number = 0;  // its number of the organization and day
  int rows = 0;
};

// Throws ExchangeError when the file or a row is refused, when there is no
// current organization, or (with its message) when the store's lock stays
// held or its write fails (nothing written then). REQUIRES: dm points at the working register files.
PayrollImportResult ImportPayrollRegister(const std::filesystem::path& file, ExchangeData& data, core::DmTables& dm,
                                          const ExchangeContext& ctx);

}  // namespace exchange
