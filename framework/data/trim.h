// Trimming of byte texts: blanks and control characters (every byte up to
// 0x20), blanks alone, or blanks and tabs are cut; bytes above 0x7F are never cut, so
// 1251 and UTF-8 texts trim alike.
#pragma once

#include <string_view>

namespace data {

inline bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The text without leading blanks and control characters.
inline std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
  return s;
}

// The text without trailing blanks and control characters.
inline std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  return s;
}

// The text without leading and trailing blanks and control characters.
inline std::string_view Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

// The text without trailing blanks (' ' only; control characters stay).
inline std::string_view TrimRightBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The text without leading and trailing blanks (' ' only).
inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return TrimRightBlanks(s);
}

// The text without leading and trailing blanks and tabs (the white space of
// hand-written texts such as settings lines and dates).
inline std::string_view TrimBlanksAndTabs(std::string_view s) {
  const auto white = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && white(s.front())) s.remove_prefix(1);
  while (!s.empty() && white(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace data
