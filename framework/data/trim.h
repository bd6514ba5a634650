// Trimming of byte texts: blanks and control characters (every byte up to
// 0x20), blanks alone, or blanks and tabs are cut; bytes above 0x7F are never cut, so
// 1251 and UTF-8 texts trim alike.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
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
// Table fields are mostly blank padding: the blanks go eight at a time, and
// the last other byte of a word is found from its bits.
inline std::string_view TrimRightBlanks(std::string_view s) {
  std::size_t n = s.size();
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kEightBlanks = 0x2020202020202020u;
    for (; n >= 8; n -= 8) {
      std::uint64_t word;
      std::memcpy(&word, s.data() + n - 8, 8);
      if (const std::uint64_t other = word ^ kEightBlanks; other != 0)
        return s.substr(0, n - 8 + static_cast<std::size_t>(63 - std::countl_zero(other)) / 8 + 1);
    }
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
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
