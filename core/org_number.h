// The characters an organization number may hold.
//
// The number selects an organization's employees and registers in every view
// (where patterns such as "*" and "?" act) and is written into the names of
// the files in TO_BANK: a wildcard, a quote, a bracket, a path separator, a
// character no file name may hold, a control character, "..", or a character
// that code page 1251 cannot store would change what a filter or a path does.
// The organization editor, the import and every export refuse such a number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The message for a number holding such a character, nullopt when it holds
// none. The length and emptiness are not judged here. REQUIRES: UTF-8 text.
std::optional<std::string> OrgNumberCharacterProblem(std::string_view number);

}  // namespace core
