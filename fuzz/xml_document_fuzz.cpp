// The XML readers on any bytes: the file is read as each document kind the
// program reads (a payroll crediting list, the bank's two confirmations).
// The only error allowed is the readers' refusal, ExchangeError; what they
// give back holds what they promise: rows numbered 1, 2, 3 …, accounts of
// 20 digits, a payroll list's total the sum of its rows.
#include <cstdint>

#include "exchange/exchange_context.h"
#include "exchange/xml/confirmations.h"
#include "exchange/xml/payroll_list.h"
#include "fuzz/fuzz_support.h"

namespace {

template <class Read>
void Refused(Read read) {
  try {
    read();
  } catch (const exchange::ExchangeError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = fuzz::ScratchFile("document.xml");
  fuzz::WriteFile(file, fuzz::Bytes(data, size));
  Refused([] {
    const exchange::xml::PayrollList list = exchange::xml::ReadPayrollList(file);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
      fuzz::Require(list.rows[i].npp == static_cast<int>(i) + 1, "payroll rows are numbered in order");
      fuzz::Require(exchange::xml::IsAccountForm(list.rows[i].account), "a payroll account has 20 digits");
      total += list.rows[i].kopecks;
    }
    fuzz::Require(total == list.totalKopecks, "the payroll total is the rows' sum");
  });
  Refused([] {
    const exchange::xml::CreditConfirmation c = exchange::xml::ReadCreditConfirmation(file);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      fuzz::Require(c.rows[i].npp == static_cast<int>(i) + 1, "confirmed rows are numbered in order");
  });
  Refused([] {
    const exchange::xml::AccountsConfirmation c = exchange::xml::ReadAccountsConfirmation(file);
    for (const exchange::xml::OpenedAccount& row : c.rows)
      fuzz::Require(row.account.empty() || exchange::xml::IsAccountForm(row.account), "an opened account has 20 digits");
  });
  return 0;
}
