// Small XML documents of the payroll-card exchange written by the tests, as
// payroll software and banks write them.
#pragma once

#include <string>
#include <vector>

namespace exchange::test {

inline constexpr const char* kNs = "http://v8.1c.ru/edi/edi_stnd/109";

struct PayRow {
  std::string last, first, second, account, amount;
  std::string withheld = {};
};

struct PayrollOptions {
  std::string count = {};  // КоличествоЗаписей; "" = the rows' count
  std::string total;       // СуммаИтого as written
  std::string incomeCode = "1";
  std::string date = "2026-01-23";
  bool withNamespace = true;
};

// A ЗачислениеЗарплаты document in UTF-8 without a prolog's encoding.
std::string PayrollXml(const std::vector<PayRow>& rows, const PayrollOptions& o);

struct ConfirmedRow {
  std::string last, first, second, account, result;
  std::string reason = {};
};

// A ПодтверждениеЗачисленияЗарплаты for register number/date.
std::string CreditConfirmationXml(const std::string& orgName, int number, const std::string& date,
                                  const std::vector<ConfirmedRow>& rows, const std::string& guid = {});

struct OpenedRow {
  std::string last, first, second, birthday, account, result;
  std::string cardType = {}, reason = {};
};
std::string AccountsConfirmationXml(const std::string& orgName, const std::vector<OpenedRow>& rows);

// The document (UTF-8, its prolog without encoding) as bytes of: "utf-8",
// "utf-8-bom" or "windows-1251" (the prolog then declares it).
std::string Encoded(const std::string& xml, const std::string& encoding);

// The 20-digit account starting with the 19 digits that passes the key test.
std::string ValidAccount(const std::string& first19);

}  // namespace exchange::test
