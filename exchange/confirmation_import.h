// The bank's XML confirmations applied to the tables.
//
// Accounts opened (РезультатОткрытияСчетов): the organization is the one
// whose name is the document's НаименованиеОрганизации, else the current
// one; it becomes current. Each employee is looked up among its working
// employees as the text import looks a line up (names, and the birth date
// when given, exactly as stored; exchange/employee_index.h): an account
// opened fills NCARD, and the card type CKN_NUM when given, logged
// "Обновлен счет: " / "Обновлен тип карты: " with the names as the text
// import logs them; an employee the bank refused is logged with the bank's
// reason and left as he is; one not found is logged and counted as left out.
// The counts end the log as the text import's do. Held under the import lock.
//
// Crediting confirmed (ПодтверждениеЗачисленияЗарплаты): the register is
// the one the confirmed file was sent for, found by the document's
// ИдПервичногоДокумента among the files sent, else by its НомерРеестра and
// ДатаРеестра among the registers of the organization (found as above).
// Each confirmed row is matched with a row of the register by account, else
// by the three names, and its result stored in vd_status.dbf
// (registers/credit_status.h), replacing what an earlier confirmation of the
// register left; the register tables are not touched. Rows not credited are
// logged with the bank's words; the register's state ends the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/dm_tables.h"
#include "exchange/bank_import.h"
#include "registers/credit_status.h"

namespace exchange {

// Throws ExchangeError when the file is refused (nothing changed).
ImportResult ImportAccountsConfirmation(const std::filesystem::path& file, ExchangeData& data,
                                        const ExchangeContext& ctx);

struct CreditConfirmationResult {
  std::int32_t registerId = 0;
  int credited = 0;
  int notCredited = 0;
  registers::RegisterState state = registers::RegisterState::Sent;
};

// Throws ExchangeError when the file is refused or its register is not
// found (nothing changed). REQUIRES: dm is bound to the program folder.
CreditConfirmationResult ImportCreditConfirmation(const std::filesystem::path& file, ExchangeData& data,
                                                  core::DmTables& dm, const ExchangeContext& ctx);

}  // namespace exchange
