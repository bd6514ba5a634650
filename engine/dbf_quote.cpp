/*
 * Puts a value between the first delimiter pair whose closing character it lacks; an opening
 * bracket inside does not rule brackets out.
 */
#include "engine/dbf_quote.h"

std::optional<std::string> QuoteLiteral(std::string_view value) {
  struct Delimiters {
    char open;
    char close;
  };
  for (const Delimiters d : {Delimiters{'\'', '\''}, Delimiters{'"', '"'}, Delimiters{'[', ']'}}) {
    if (value.find(d.close) == std::string_view::npos) {
      std::string literal(1, d.open);
      literal.append(value);
      literal.push_back(d.close);
      return literal;
    }
  }
  return std::nullopt;
}
