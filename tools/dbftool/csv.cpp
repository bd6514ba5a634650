#include "tools/dbftool/csv.h"

#include <array>
#include <cstring>

#include "framework/data/cp1251.h"

namespace dbftool {

namespace {

bool NeedsQuotes(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

// The UTF-8 bytes of a 1251 byte, and whether a field holding it is quoted.
struct Piece {
  char bytes[6];
  unsigned char size;
  bool quoted;
};
static_assert(sizeof(Piece) == 8);

const std::array<Piece, 256>& Pieces1251() {
  static const std::array<Piece, 256> pieces = [] {
    std::array<Piece, 256> table{};
    for (int c = 0; c < 256; ++c) {
      const char byte = static_cast<char>(c);
      const std::string text = cp1251::ToUtf8(std::string_view(&byte, 1));
      text.copy(table[c].bytes, sizeof table[c].bytes);
      table[c].size = static_cast<unsigned char>(text.size());
      table[c].quoted = NeedsQuotes(byte);
    }
    return table;
  }();
  return pieces;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out.push_back('"');
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendCsvField1251(std::string& out, std::string_view bytes) {
  const std::array<Piece, 256>& pieces = Pieces1251();
  // One pass into room for the longest form; a field that turns out to need
  // quotes (rare) is written again quoted.
  const std::size_t start = out.size();
  out.resize(start + bytes.size() * sizeof(Piece));
  char* p = out.data() + start;
  bool quoted = false;
  for (const char c : bytes) {
    const Piece& piece = pieces[static_cast<unsigned char>(c)];
    std::memcpy(p, &piece, sizeof piece);
    p += piece.size;
    quoted |= piece.quoted;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  if (!quoted) return;
  const std::string utf8 = out.substr(start);
  out.resize(start);
  AppendCsvField(out, utf8);
}

}  // namespace dbftool
