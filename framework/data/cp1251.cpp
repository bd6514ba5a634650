/*
 * Converts text between UTF-8 and 1251 and changes the case of single 1251 bytes. ASCII and the
 * block from 0xC0 up are computed by offset, while the 64 bytes between them go through kHigh.
 * FromUtf8 and Representable use the same decoder and the same reverse lookup, so they agree on
 * which characters fit. ToUtf8 reads a table that is built from CodePoint and AppendUtf8 on its
 * first use.
 */
#include "framework/data/cp1251.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace cp1251 {
namespace {

// Unicode code points of the bytes 0x80–0xFF; 0 marks the unassigned 0x98.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char16_t CodePoint(unsigned char b) {
  if (b < 0x80) return b;
  // The last 64 bytes follow the Unicode order of А–я: 0xE0 gives 0x0410 + 0x20 = 0x0430, the
  // letter а.
  if (b >= 0xC0) return char16_t(0x0410 + (b - 0xC0));
  return kHigh[b - 0x80];
}

// Reverse lookup for the non-contiguous part of the page.
int ByteOf(char32_t cp) {
  if (cp < 0x80) return int(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return int(0xC0 + (cp - 0x0410));
  // Only the first 64 entries of kHigh are filled. The rest are zero and are not read, because the
  // range test above covers their characters.
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] != 0 && kHigh[i] == cp) return 0x80 + i;
  return -1;
}

// Three bytes are enough, since the code points passed in stay below 0x10000. For example, 0x2116
// becomes E2 84 96.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 character at s[i]; advances i; returns -1 when malformed.
int64_t NextCodePoint(std::string_view s, size_t& i) {
  // At least one byte is consumed even on failure, so the callers' loops end. A wrong continuation
  // byte is not consumed: D0 41 gives -1 for D0, and the next call reads 41 as A.
  unsigned char c = s[i++];
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  // A stray continuation byte has extra -1 and must be refused before the shift below uses extra.
  if (extra < 0 || c >= 0xF8) return -1;
  // The mask keeps the lead byte's data bits: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
  // D0 90 gives 0x10, then 0x10 << 6 | 0x10 = 0x0410.
  int64_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// Case pairs outside the contiguous А–я block: upper byte, lower byte.
constexpr std::array<std::array<unsigned char, 2>, 13> kPairs = {{
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF},
}};
constexpr std::array<std::array<unsigned char, 2>, 2> kMorePairs = {{
    {0xB2, 0xB3}, {0xBD, 0xBE},
}};

}  // namespace

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  // The result is never longer than the input, as each output byte uses up one or more input
  // bytes.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    int64_t cp = NextCodePoint(utf8, i);
    int b = cp < 0 ? -1 : ByteOf(char32_t(cp));
    out += b < 0 ? '?' : char(b);
  }
  return out;
}

bool Representable(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    int64_t cp = NextCodePoint(utf8, i);
    if (cp < 0 || ByteOf(char32_t(cp)) < 0) return false;
  }
  return true;
}

std::string ToUtf8(std::string_view bytes) {
  // ASCII is copied as it stands; other bytes take their sequence from a
  // table made once, written into room for the longest result.
  struct Sequence {
    char bytes[3];
    unsigned char length;
  };
  static const std::array<Sequence, 256> kSequences = [] {
    std::array<Sequence, 256> table{};
    for (int b = 0; b < 256; ++b) {
      const char16_t cp = CodePoint(static_cast<unsigned char>(b));
      std::string utf8;
      // CodePoint returns 0 both for byte 0 and for the unassigned 0x98; testing b keeps a real
      // NUL byte as it is.
      AppendUtf8(utf8, cp == 0 && b != 0 ? char32_t(0xFFFD) : char32_t(cp));
      utf8.copy(table[b].bytes, utf8.size());
      table[b].length = static_cast<unsigned char>(utf8.size());
    }
    return table;
  }();
  std::size_t ascii = 0;
  while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
  std::string out(bytes.substr(0, ascii));
  if (ascii == bytes.size()) return out;
  // Three bytes is the longest sequence in the table; the surplus is cut off at the end.
  out.resize(ascii + (bytes.size() - ascii) * 3);
  char* p = out.data() + ascii;
  for (unsigned char b : bytes.substr(ascii)) {
    const Sequence& s = kSequences[b];
    // Copying a fixed three bytes stays inside the buffer, because p moves at most three per input
    // byte. Bytes beyond s.length are overwritten by the next sequence or cut off: a lone 0xC0
    // reserves 3 bytes and keeps 2.
    std::memcpy(p, s.bytes, 3);
    p += s.length;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  return out;
}

unsigned char Upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // Bytes 0xE0–0xFF are а–я and lie 32 above their capitals. Letters such as ё (0xB8, capital
  // 0xA8) have other distances and need the pair tables.
  if (c >= 0xE0) return c - 32;
  for (auto& p : kPairs)
    if (p[1] == c) return p[0];
  for (auto& p : kMorePairs)
    if (p[1] == c) return p[0];
  return c;
}

unsigned char Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDF) return c + 32;
  for (auto& p : kPairs)
    if (p[0] == c) return p[1];
  for (auto& p : kMorePairs)
    if (p[0] == c) return p[1];
  return c;
}

std::string ToUpper(std::string_view bytes) {
  std::string out(bytes);
  for (auto& ch : out) ch = char(Upper(static_cast<unsigned char>(ch)));
  return out;
}

std::string ToLower(std::string_view bytes) {
  std::string out(bytes);
  for (auto& ch : out) ch = char(Lower(static_cast<unsigned char>(ch)));
  return out;
}

// A byte counts as a letter when it has a case partner, so digits and signs give false.
bool IsLetter(unsigned char c) {
  return Upper(c) != c || Lower(c) != c;
}

}  // namespace cp1251
