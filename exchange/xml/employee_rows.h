// What the readers of the documents with employee lists share: the rule of
// the row numbers (Нпп 1, 2, 3 … in order), the account's form, and the
// checks of the document kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/xml/wages_document.h"

namespace exchange::xml {

inline constexpr std::size_t kAccountDigits = 20;

// Throws ExchangeError unless the document's body is one of kinds; what
// names the document the command expects ("список на зачисление зарплаты").
void RequireKind(WagesDocument& doc, std::initializer_list<std::string_view> kinds, const std::string& what);

// Checks that rows come numbered 1, 2, 3 … in the order of the file.
class NppSequence {
 public:
  // The employee's number; throws ExchangeError when it is missing, not a
  // number, repeated or out of order, naming the line of the file.
  int Take(const EmployeeElement& e);

 private:
  int last_ = 0;
};

// The three names of an employee element.
struct PersonNames {
  std::string lastName, firstName, secondName;
  std::string Joined() const;  // "Фамилия Имя Отчество"
};
PersonNames NamesOf(const Values& values);

// True when account is exactly kAccountDigits decimal digits.
bool IsAccountForm(std::string_view account);

}  // namespace exchange::xml
