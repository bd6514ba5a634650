// Reading an exchange text (a file of the card-opening layout).
//
// The text may be in code page 1251 or 866. It is recognised by its first
// line, the format tag "CUS0001TL" taken exactly, and by the beginning of its
// third line, "Название организации" or "Название предприятия": as it stands
// (1251), or after turning it from 866 into 1251 (then the whole text is
// 866). Lines end at CR LF, LF or a lone CR.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The lines of a text; a last piece without a line end is a line when it is
// not empty.
std::vector<std::string> SplitLines(std::string_view bytes);

// What the first three lines of an exchange text say.
struct ExchangeHeader {
  bool dos = false;       // the text is in code page 866
  std::string orgNumber;  // UTF-8, from line 2
  std::string orgName;    // UTF-8, from line 3
};

// The header of lines 1 to 3 as they stand in the text (1251 or 866 bytes);
// nullopt when they are not an exchange text's.
std::optional<ExchangeHeader> ReadExchangeHeader(std::string_view line1, std::string_view line2,
                                                 std::string_view line3);

// An employee line of the text as UTF-8, turned from 866 into 1251 first
// when the text is DOS. A byte 1251 leaves undefined (0x98) becomes U+FFFD.
std::string EmployeeLineText(std::string_view raw, bool dos);

struct ExchangeText : ExchangeHeader {
  std::vector<std::string> employeeLines;  // UTF-8, every line after line 4
};

// The header and the employee lines of an exchange text; nullopt when the
// bytes are not an exchange text.
std::optional<ExchangeText> ReadExchangeText(std::string_view bytes);

// The value of a header line: when the line holds ";", what follows its
// first prefixLength characters, trimmed; otherwise the whole line.
std::string HeaderValue(std::string_view line, size_t prefixLength);

}  // namespace exchange
