/*
 * Compares code page 1251 texts for the expression language, including star patterns and collated
 * order. CompareTexts trims and optionally upper-cases both sides, then takes one of three ways:
 * MatchesPattern, a byte equality test, or CollateTexts for the sign. Collation works on UTF-16,
 * so both texts first go through a byte table built on first use. Working buffers are the caller's
 * scratch or thread-local strings, so their storage is reused between calls.
 */
#include "engine/dbf_expr_text.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/dbf_collate.h"
#include "framework/data/cp1251.h"

namespace {

// The UTF-16 unit of every 1251 byte (all of them lie in the BMP).
const std::array<char16_t, 256>& Utf16Table() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const std::string utf8 = cp1251::ToUtf8(std::string(1, static_cast<char>(b)));
      const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
      unsigned cp = p[0];
      // Decodes the two-byte form: D0 90 gives 0x10 << 6 | 0x10 = 0x410. One-byte characters keep
      // p[0] as it is.
      if (utf8.size() == 2) cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
      if (utf8.size() == 3) cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
      t[b] = static_cast<char16_t>(cp);
    }
    return t;
  }();
  return table;
}

void ToUtf16(std::string_view text, std::u16string& out) {
  const auto& table = Utf16Table();
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = table[static_cast<unsigned char>(text[i])];
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

std::string UpperAscii(std::string_view text) {
  std::string u(text);
  // Bytes above 0x7F fall outside a..z whether char is signed or not, so Cyrillic letters stay
  // unchanged.
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

void UpperInto(std::string_view text, std::string& out) {
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<char>(cp1251::Upper(static_cast<unsigned char>(text[i])));
}

int CollateTexts(std::string_view left, std::string_view right) {
  if (left == right) return 0;
  thread_local std::u16string a;
  thread_local std::u16string b;
  ToUtf16(left, a);
  ToUtf16(right, b);
  if (const int r = DbfCollateUtf16(a, b); r != 0) return r;
  // Unequal texts that collate alike still get a nonzero result here, so 0 means identical bytes.
  return Sign(left.compare(right));
}

bool MatchesPattern(std::string_view text, std::string_view pattern, std::string& scratch) {
  // The pattern must not be empty, since front() is called on it. Stars count towards its length,
  // so "AB" fails "*AB"; the check also keeps scratch[i] below within the text.
  if (text.size() < pattern.size()) return false;
  if (pattern == "*") return !text.empty();
  const bool leadingStar = pattern.front() == '*';
  std::string_view core = pattern;
  if (leadingStar) core.remove_prefix(1);
  if (!core.empty() && core.back() == '*') core.remove_suffix(1);
  std::string_view subject = text;
  if (!leadingStar && core.find('?') != std::string_view::npos) {
    scratch.assign(text);
    for (std::size_t i = 0; i < core.size(); ++i)
      if (core[i] == '?') scratch[i] = '?';
    subject = scratch;
  }
  return subject.find(core) != std::string_view::npos;
}

int CompareTexts(std::string_view left, std::string_view right, const TdbTextOptions& options,
                 TdbTextScratch& scratch, bool needOrder) {
  if (left.empty() || right.empty()) return (left.empty() ? 0 : 1) - (right.empty() ? 0 : 1);
  left = TrimRight(left);
  right = TrimRight(right);
  if (options.caseInsensitive) {
    UpperInto(left, scratch.left);
    UpperInto(right, scratch.right);
    left = scratch.left;
    right = scratch.right;
  }
  // Trimming has already run, so "AB* " counts as a pattern too.
  if (options.partial && !right.empty() && (right.front() == '*' || right.back() == '*')) {
    // The pattern's own storage may be scratch.right; the match needs its own.
    thread_local std::string matchScratch;
    return MatchesPattern(left, right, matchScratch) ? 0 : -1;
  }
  if (left == right) return 0;
  return needOrder ? CollateTexts(left, right) : 1;
}
