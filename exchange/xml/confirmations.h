// The bank's confirmations, read whole before anything is written: of the
// accounts opened for a card-opening list (РезультатОткрытияСчетов), and of
// a crediting list (ПодтверждениеЗачисленияЗарплаты or
// РезультатЗачисленияЗарплаты). Rows are numbered 1, 2, 3 …; an account
// given must be of 20 digits.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/xml/bank_result.h"
#include "exchange/xml/employee_rows.h"
#include "framework/data/date.h"

namespace exchange::xml {

// Which confirmation a document is, from its body; nullopt for any other.
enum class ConfirmationKind { Accounts, Credit };
std::optional<ConfirmationKind> ConfirmationOf(const std::string& body);

struct OpenedAccount {
  int npp = 0;
  PersonNames names;
  std::optional<data::Date> birthday;
  std::string account;   // "" when none was opened
  std::string cardType;  // "" when not given
  bool opened = false;
  std::string reason;  // the bank's words when not opened
};

struct AccountsConfirmation {
  std::string orgName, documentId;
  std::vector<OpenedAccount> rows;
};

struct CreditedRow {
  int npp = 0;
  PersonNames names;
  std::string account;
  CreditResult result = CreditResult::NotCredited;
  std::string bankText;
};

struct CreditConfirmation {
  std::string orgName, documentId;
  std::string registerNumber;
  std::optional<data::Date> registerDate;
  std::vector<CreditedRow> rows;
};

// Throw ExchangeError when the file is refused or is the other kind.
AccountsConfirmation ReadAccountsConfirmation(const std::filesystem::path& file);
CreditConfirmation ReadCreditConfirmation(const std::filesystem::path& file);

// The body of the file's document (reads only its start). Throws as above.
std::string DocumentKind(const std::filesystem::path& file);

}  // namespace exchange::xml
