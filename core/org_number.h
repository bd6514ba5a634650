// The organization number: its key and its check, in one place.
//
// The number selects an organization's employees and registers in every view
// (where patterns such as "*" and "?" act) and is written into the names of
// the files in TO_BANK: a wildcard, a quote, a bracket, a path separator, a
// character no file name may hold, a control character, "..", or a character
// that code page 1251 cannot store would change what a filter or a path does.
// Its width is the CNUMBERORG column's (the table catalogue). The
// organization editor, the import and every export judge a number by
// OrgNumberProblem, so they agree on every number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// An organization number as the tables compare it (NUM_REESTR, num_reestr,
// CNUMBERORG): exact, case-sensitive, trailing blanks no part of it.
std::string_view OrganizationKey(std::string_view org);

// The width of CNUMBERORG in ps_options.dbf, in characters.
int OrgNumberWidth();

// The message for a number holding such a character, nullopt when it holds
// none. The length and emptiness are not judged here. REQUIRES: UTF-8 text.
std::optional<std::string> OrgNumberCharacterProblem(std::string_view number);

// The reason a number cannot be used, in the program's own words: empty,
// holding such a character, or longer than OrgNumberWidth(); nullopt when it
// is fine. REQUIRES: UTF-8 text.
std::optional<std::string> OrgNumberProblem(std::string_view number);

}  // namespace core
