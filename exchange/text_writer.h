// The text writer: a staged list in the bank's text layout (exchange_layout.h)
// with CR LF line ends, in code page 1251, converted to 866 when DOS is
// chosen, its text also put on the clipboard, and put in place only when
// complete (export_file.h).
#pragma once

#include <filesystem>

#include "exchange/bank_lists.h"
#include "exchange/exchange_context.h"

namespace exchange {

// Writes the card-opening register: logs the file and the code page, writes
// it, logs "Выгружено: N", then the clipboard and the code page. Returns the
// file. Throws ExchangeError when the number is refused or the file cannot be
// written (the count is then not logged and the clipboard untouched).
std::filesystem::path WriteCardText(const CardList& list, const ExchangeContext& ctx);

// Writes the crediting register: the file started, the file and the code
// page logged, the rows left out logged, the header (with the stored total)
// and the rows written, then the clipboard and the code page, and the file
// put in place. Returns the file. Throws ExchangeError as WriteCardText,
// logging nothing when the file cannot be started; TO_BANK then keeps what
// it held.
std::filesystem::path WriteCreditText(const CreditList& list, const ExchangeContext& ctx);

}  // namespace exchange
