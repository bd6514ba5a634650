#include "core/recode.h"

#include <array>

#include "core/file_read.h"
#include "core/temp_files.h"

namespace core {
namespace {

// Far above any register this program writes.
constexpr std::uint64_t kMaxCrlfText = std::uint64_t{1} << 32;

}  // namespace

// The explicit count fixes the length of the view, so a letter added here needs a larger
// kRecodeLetters and a partner at the same position of kDosLetters.
const std::string_view kWinLetters(
    "\xE9\xF6\xF3\xEA\xE5\xED\xE3\xF8\xF9\xE7\xF5\xFA\xF4\xFB\xE2\xE0\xEF"  // й … п
    "\xF0\xEE\xEB\xE4\xE6\xFD\xFF\xF7\xF1\xEC\xE8\xF2\xFC\xE1\xFE\xB8"      // р … ё
    "\xC9\xD6\xD3\xCA\xC5\xCD\xC3\xD8\xD9\xC7\xD5\xDA\xD4\xDB\xC2\xC0\xCF"  // Й … П
    "\xD0\xCE\xCB\xC4\xC6\xDD\xDF\xD7\xD1\xCC\xC8\xD2\xDC\xC1\xDE\xA8"      // Р … Ё
    "\xAD",                                                                 // soft hyphen
    kRecodeLetters);

const std::string_view kDosLetters(
    "\xA9\xE6\xE3\xAA\xA5\xAD\xA3\xE8\xE9\xA7\xE5\xEA\xE4\xEB\xA2\xA0\xAF"  // й … п
    "\xE0\xAE\xAB\xA4\xA6\xED\xEF\xE7\xE1\xAC\xA8\xE2\xEC\xA1\xEE\xF1"      // р … ё
    "\x89\x96\x93\x8A\x85\x8D\x83\x98\x99\x87\x95\x9A\x94\x9B\x82\x80\x8F"  // Й … П
    "\x90\x8E\x8B\x84\x86\x9D\x9F\x97\x91\x8C\x88\x92\x9C\x81\x9E\xF0"      // Р … Ё
    "\xC4",                                                                 // box line
    kRecodeLetters);

void RecodeText(std::string_view from, std::string_view to, std::string& s) {
  // A byte map gives the same result as searching `from` for each byte.
  std::array<int, 256> map;
  // -1 lies outside the byte range, so it can mark "not in the table" while every value from 0 to
  // 255 stays usable as a target.
  map.fill(-1);
  // Going from the last position down lets an earlier one overwrite a later one. The test runs
  // before the decrement, so the unsigned index stops cleanly at 0 and an empty table skips the
  // loop.
  for (std::size_t j = from.size(); j-- > 0;)  // the first occurrence wins
    map[static_cast<unsigned char>(from[j])] = static_cast<unsigned char>(to[j]);
  for (char& c : s) {
    // The cast matters where char is signed: 0xE9 would otherwise become a negative index. A
    // result is not looked up again: 0xF0 turns into 0xE0 and stays so, although 0xE0 is itself in
    // kWinLetters and maps to 0xA0.
    const int m = map[static_cast<unsigned char>(c)];
    if (m >= 0) c = static_cast<char>(m);
  }
}

std::string WinToDos(std::string_view s) {
  std::string out(s);
  RecodeText(kWinLetters, kDosLetters, out);
  return out;
}

std::string DosToWin(std::string_view s) {
  std::string out(s);
  RecodeText(kDosLetters, kWinLetters, out);
  return out;
}

std::string ReadFileAsCrlfText(const std::filesystem::path& path) {
  const std::string raw = ReadWholeFile(path, kMaxCrlfText);
  std::string text;
  text.reserve(raw.size() + raw.size() / 16 + 2);
  bool open_line = false;  // characters seen since the last break
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      text += "\r\n";
      open_line = false;
    } else {
      text += c;
      open_line = true;
    }
  }
  if (open_line) text += "\r\n";
  return text;
}

// Must run once per file: a second run would take the 866 bytes for 1251 and turn "р", already
// 0xE0, into 0xA0.
void RecodeFileForDos(const std::filesystem::path& path, CodePage chosen) {
  if (chosen != CodePage::Dos) return;
  ReplaceFileContents(path, WinToDos(ReadFileAsCrlfText(path)));
}

}  // namespace core
