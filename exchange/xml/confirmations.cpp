/*
 * Reads a bank confirmation into plain rows by pulling employees one at a time from a
 * WagesDocument. Both readers keep the same order: check the document kind, copy the root's
 * attributes, take the employees until none is left, then read the document to its end. An error
 * thrown on the way discards the rows collected so far, so a caller gets the whole confirmation or
 * none.
 */
#include "exchange/xml/confirmations.h"

#include "exchange/exchange_context.h"
#include "exchange/xml/read_names.h"
#include "exchange/xml/wages_names.h"

namespace exchange::xml {
namespace {

// An empty account is returned as it is, because a refused row may have none; only a given one is
// checked for its form.
std::string Account(const EmployeeElement& e, int npp) {
  const std::string account = ValueOf(e.values, kAccount);
  if (!account.empty() && !IsAccountForm(account))
    throw ExchangeError("Сотрудник Нпп " + std::to_string(npp) + ": лицевой счёт «" + account +
                        "» не из 20 цифр (строка " + std::to_string(e.line) + ").");
  return account;
}

}  // namespace

std::optional<ConfirmationKind> ConfirmationOf(const std::string& body) {
  if (body == kCardOpeningResult) return ConfirmationKind::Accounts;
  if (body == kCreditingConfirmation || body == kCreditingResult) return ConfirmationKind::Credit;
  return std::nullopt;
}

// The WagesDocument constructor stops at the start tag of the body, so no employee is read.
std::string DocumentKind(const std::filesystem::path& file) { return WagesDocument(file).Body(); }

AccountsConfirmation ReadAccountsConfirmation(const std::filesystem::path& file) {
  WagesDocument doc(file);
  RequireKind(doc, {kCardOpeningResult}, "подтверждение открытия счетов");
  AccountsConfirmation c{ValueOf(doc.Root(), kAttrOrgName), ValueOf(doc.Root(), kAttrDocumentId), {}};
  NppSequence npp;
  while (std::optional<EmployeeElement> e = doc.NextEmployee()) {
    OpenedAccount row;
    row.npp = npp.Take(*e);
    row.names = NamesOf(e->values);
    row.birthday = data::Date::Parse(ValueOf(e->values, kBirthDate));
    row.account = Account(*e, row.npp);
    // The key has the form AddAttributes gives it, element@attribute; the separate element is
    // looked up only when this attribute is absent or blank.
    row.cardType = ValueOf(e->values, std::string(kCardKind) + "@" + std::string(kAttrCardKindCode));
    if (row.cardType.empty()) row.cardType = ValueOf(e->values, names::kCardType);
    const RowResult result = ResultOf(e->values);
    row.opened = AccountOpened(result, !row.account.empty());
    // Filled for opened rows too, where it may hold the result's own words, so test opened and not
    // whether reason is empty.
    row.reason = result.reason;
    c.rows.push_back(std::move(row));
  }
  // The values are not needed; the call reads what follows the body, up to the document's end,
  // before the rows are handed over.
  doc.Trailer();
  return c;
}

CreditConfirmation ReadCreditConfirmation(const std::filesystem::path& file) {
  WagesDocument doc(file);
  RequireKind(doc, {kCreditingConfirmation, kCreditingResult}, "подтверждение зачисления зарплаты");
  CreditConfirmation c{ValueOf(doc.Root(), kAttrOrgName),
                       ValueOf(doc.Root(), kAttrDocumentId),
                       ValueOf(doc.Root(), kAttrRegisterNumber),
                       data::Date::Parse(ValueOf(doc.Root(), kAttrRegisterDate)),
                       {}};
  NppSequence npp;
  while (std::optional<EmployeeElement> e = doc.NextEmployee()) {
    CreditedRow row;
    row.npp = npp.Take(*e);
    row.names = NamesOf(e->values);
    row.account = Account(*e, row.npp);
    const RowResult result = ResultOf(e->values);
    row.result = ClassifyCredit(result);
    // The bank's wording is kept beside the classified result, so the text remains available when
    // no stem was recognized.
    row.bankText = result.text;
    c.rows.push_back(std::move(row));
  }
  doc.Trailer();
  return c;
}

}  // namespace exchange::xml
