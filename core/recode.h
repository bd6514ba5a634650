// Recoding of Russian text between code page 1251 (Windows) and code page 866
// (DOS), and reading a written text file back as CRLF lines.
//
// Only the 66 Russian letters and one sign are recoded; every other byte
// (digits, Latin letters, punctuation, "№", « » …) passes unchanged in both
// directions. Position j of kWinLetters and kDosLetters holds the same
// character in the two code pages:
//   1–33   й ц у к е н г ш щ з х ъ ф ы в а п р о л д ж э я ч с м и т ь б ю ё
//   34–66  the same letters in upper case
//   67     soft hyphen 0xAD in 1251 ↔ the box-drawing line 0xC4 in 866
// No byte occurs twice in either table, so their order does not matter.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/settings.h"

namespace core {

inline constexpr std::size_t kRecodeLetters = 67;
extern const std::string_view kWinLetters;
extern const std::string_view kDosLetters;

// Replaces every byte of s found at position j of `from` by the byte at
// position j of `to`; other bytes stay. Each byte is looked at once.
// REQUIRES: from.size() == to.size().
void RecodeText(std::string_view from, std::string_view to, std::string& s);

std::string WinToDos(std::string_view s);
std::string DosToWin(std::string_view s);

// The file's lines (ended by CR LF, a lone LF or a lone CR), each followed by
// CR LF. An empty file gives an empty text; a last line without a break gets one.
// Throws FileError naming the file when it cannot be read.
std::string ReadFileAsCrlfText(const std::filesystem::path& path);

// When `chosen` is CodePage::Dos, rewrites the file as its CR LF lines recoded
// to 866 (the old content stays whole until the new one is complete);
// otherwise leaves it untouched. Throws FileError naming the file.
void RecodeFileForDos(const std::filesystem::path& path, CodePage chosen);

}  // namespace core
