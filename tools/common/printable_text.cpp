#include "tools/common/printable_text.h"

#include <cstdint>

namespace tools {

namespace {

// The length of the well-formed UTF-8 character at s[i] and its code point,
// or 0 when the bytes there do not form one.
std::size_t CharacterAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  std::size_t length = 0;
  char32_t least = 0;
  // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2, least = 0x80, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3, least = 0x800, cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4, least = 0x10000, cp = c & 0x07;
  } else {
    return 0;
  }
  // A character cut off by the end of the text is refused before its missing bytes are read.
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below the least of 0x800,
  // and F4 90 80 80 to 0x110000.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// The marks and embeddings of bidirectional text (ALM, LRM, RLM, LRE … RLO,
// LRI … PDI): on a terminal they reorder what follows them.
bool IsDirectionMark(char32_t cp) {
  return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

void AppendHex(std::string& out, unsigned char b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[b >> 4];
  out += kDigits[b & 0x0F];
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  char32_t cp = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = CharacterAt(bytes, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string PrintableText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  char32_t cp = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = CharacterAt(bytes, i, cp);
    if (n == 0) {
      AppendHex(out, static_cast<unsigned char>(bytes[i++]));
      continue;
    }
    if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\r') {
      out += "\\r";
    } else if (cp == '\t') {
      out += "\\t";
    } else if (cp < 0x20 || cp == 0x7F) {
      AppendHex(out, static_cast<unsigned char>(cp));
    } else if ((cp >= 0x80 && cp < 0xA0) || IsDirectionMark(cp)) {
      // C1 controls and the marks that turn the direction of the text that
      // follows: shown by their code point's bytes.
      for (std::size_t k = 0; k < n; ++k) AppendHex(out, static_cast<unsigned char>(bytes[i + k]));
    } else {
      out.append(bytes.substr(i, n));
    }
    i += n;
  }
  return out;
}

}  // namespace tools
