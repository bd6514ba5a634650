/*
 * Fills message patterns from left to right and throws the result as a DatabaseError.
 */
#include "framework/data/errors.h"

namespace data {

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 64);
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd') &&
        next != args.end()) {
      // The argument is copied straight to the output and not scanned again, so a "%s" inside a
      // field name or user text stays literal.
      out += *next++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

void Raise(std::string_view pattern, std::initializer_list<std::string_view> args) {
  throw DatabaseError(Format(pattern, args));
}

}  // namespace data
