// The organization number as a key and as part of file names.
//
// The number selects an organization's employees and registers in every view
// (where patterns such as "*" and "?" act) and is written into the names of
// the files in TO_BANK. A number that is empty, longer than the CNUMBERORG
// column (4 characters), or holds a wildcard, a quote, a bracket, a path
// separator, a character a file name cannot hold or a control character is
// refused by the import and by every export.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exchange {

inline constexpr int kOrgNumberWidth = 4;  // width of CNUMBERORG

// The reason a number cannot be used, in the program's own words; nullopt
// when it is fine. REQUIRES: number is UTF-8 text.
std::optional<std::string> OrgNumberProblem(std::string_view number);

}  // namespace exchange
