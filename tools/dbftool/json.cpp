#include "tools/dbftool/json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "framework/data/cp1251.h"

namespace dbftool {

namespace {

// For every byte: 0 when it stands as it is inside a JSON string, else the
// letter of its escape ("\n" -> 'n'; 'u' for the \u00XX form).
constexpr std::array<char, 256> kEscapes = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = 'u';
  table['"'] = '"';
  table['\\'] = '\\';
  table['\n'] = 'n';
  table['\r'] = 'r';
  table['\t'] = 't';
  table['\b'] = 'b';
  table['\f'] = 'f';
  return table;
}();

char EscapeOf(char c) { return kEscapes[static_cast<unsigned char>(c)]; }

// REQUIRES: EscapeOf(c) != 0.
void AppendEscape(std::string& out, char c) {
  const char escape = EscapeOf(c);
  if (escape == 'u') {
    constexpr const char* kHex = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    const char text[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
    out.append(text, sizeof text);
  } else {
    const char text[] = {'\\', escape};
    out.append(text, sizeof text);
  }
}

// What a 1251 byte becomes inside a JSON string: the byte itself, its
// escape or its UTF-8 bytes.
struct Piece {
  char bytes[7];
  unsigned char size;
};
static_assert(sizeof(Piece) == 8);

const std::array<Piece, 256>& Pieces1251() {
  static const std::array<Piece, 256> pieces = [] {
    std::array<Piece, 256> table{};
    for (int c = 0; c < 256; ++c) {
      const char byte = static_cast<char>(c);
      std::string text;
      if (EscapeOf(byte) != 0) {
        AppendEscape(text, byte);
      } else {
        text = cp1251::ToUtf8(std::string_view(&byte, 1));
      }
      text.copy(table[c].bytes, sizeof table[c].bytes);
      table[c].size = static_cast<unsigned char>(text.size());
    }
    return table;
  }();
  return pieces;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
  out.push_back('"');
  const char* run = utf8.data();
  const char* const end = run + utf8.size();
  for (const char* p = run; p != end; ++p) {
    if (EscapeOf(*p) == 0) continue;
    out.append(run, p);
    run = p + 1;
    AppendEscape(out, *p);
  }
  out.append(run, end);
  out.push_back('"');
}

void AppendJsonString1251(std::string& out, std::string_view bytes) {
  const std::array<Piece, 256>& pieces = Pieces1251();
  // One pass into room for the longest form: every piece is copied whole
  // (8 bytes) and the end moves on by its size.
  const std::size_t start = out.size();
  out.resize(start + bytes.size() * sizeof(Piece) + 2);
  char* p = out.data() + start;
  *p++ = '"';
  for (const char c : bytes) {
    const Piece& piece = pieces[static_cast<unsigned char>(c)];
    std::memcpy(p, &piece, sizeof piece);
    p += piece.size;
  }
  *p++ = '"';
  out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string JsonString(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  AppendJsonString(out, utf8);
  return out;
}

void AppendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == 0) {  // -0 as well
    out.push_back('0');
    return;
  }
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec == std::errc()) {
    out.append(text, end);
  } else {
    out += "null";
  }
}

std::string JsonNumber(double value) {
  std::string out;
  AppendJsonNumber(out, value);
  return out;
}

}  // namespace dbftool
