/*
 * Holds the checks that the confirmation readers and the payroll list reader apply alike to the
 * document kind, row numbers and accounts. NppSequence carries the last accepted number from row
 * to row, so each document needs its own instance and its employees must be passed in file order.
 */
#include "exchange/xml/employee_rows.h"

#include <charconv>

#include "exchange/exchange_context.h"
#include "exchange/xml/read_names.h"
#include "exchange/xml/wages_names.h"

namespace exchange::xml {

void RequireKind(WagesDocument& doc, std::initializer_list<std::string_view> kinds, const std::string& what) {
  for (std::string_view kind : kinds)
    if (doc.Body() == kind) return;
  throw ExchangeError("Файл не является документом «" + what + "»: в нём документ «" + doc.Body() + "».");
}

int NppSequence::Take(const EmployeeElement& e) {
  const std::string where = " (строка " + std::to_string(e.line) + ")";
  // The employee's own attributes are stored under an empty path, hence the leading @; a child
  // element of the same name serves as the fallback.
  std::string text = ValueOf(e.values, std::string("@") + std::string(kAttrRowNumber));
  if (text.empty()) text = ValueOf(e.values, kAttrRowNumber);
  if (text.empty())
    throw ExchangeError("У сотрудника после Нпп " + std::to_string(last_) + " нет номера Нпп" + where + ".");
  int npp = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), npp);
  // The end check refuses trailing characters such as «3a», and ec reports a number too large for
  // int.
  if (ec != std::errc() || end != text.data() + text.size() || npp <= 0)
    throw ExchangeError("Номер Нпп «" + text + "» не является числом от 1" + where + ".");
  // Repeats and gaps are told apart only for the message: after 1, another 1 is reported as
  // repeated, while 3 reports 2 as skipped.
  if (npp <= last_)
    throw ExchangeError("Нпп " + std::to_string(npp) + " повторяется или стоит не по порядку: после Нпп " +
                        std::to_string(last_) + where + ".");
  if (npp != last_ + 1)
    throw ExchangeError("Нпп " + std::to_string(npp) + " стоит после Нпп " + std::to_string(last_) + ", пропущен Нпп " +
                        std::to_string(last_ + 1) + where + ".");
  last_ = npp;
  return npp;
}

std::string PersonNames::Joined() const {
  std::string s = lastName + " " + firstName;
  if (!secondName.empty()) s += " " + secondName;
  return s;
}

PersonNames NamesOf(const Values& values) {
  return {ValueOf(values, kLastName), ValueOf(values, kFirstName), ValueOf(values, kPatronymic)};
}

bool IsAccountForm(std::string_view account) {
  return account.size() == kAccountDigits && account.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace exchange::xml
