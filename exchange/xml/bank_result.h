// The result a bank gives for one row of a confirmation. The words differ
// from bank to bank and the standard's element names for them are not
// settled, so the result is taken from any child whose name begins with
// "Результат", "Статус" or "Состояние", its reason from one beginning with
// "Причина", "Комментари", "Описание", "Ошибка" or "Сообщение", and both are
// read by their words, letter case ignored; the bank's own text is kept.
#pragma once

#include <string>

#include "exchange/xml/wages_document.h"
#include "registers/credit_status.h"

namespace exchange::xml {

using registers::CreditResult;

struct RowResult {
  std::string text;    // the bank's words: result and reason joined by "; "
  std::string reason;  // the reason alone (or the result's words when none is given)
};

// The result and reason texts of an employee element.
RowResult ResultOf(const Values& values);

// The crediting result of the bank's words. Anything not plainly a success
// counts as not credited, so that a row the bank may have refused is never
// shown as paid.
CreditResult ClassifyCredit(const RowResult& r);

// True when the words say an account was opened (an element that names an
// account and gives no result counts as opened).
bool AccountOpened(const RowResult& r, bool hasAccount);

}  // namespace exchange::xml
