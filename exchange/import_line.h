// One employee line of an exchange text, checked before it touches a table.
//
// A line is usable when it splits into exactly 30 fields, no field holds a
// control character (NUL, ESC, BEL, a tab …; blanks and control characters
// around a field are trimmed away) or a character code page 1251 cannot
// hold (U+FFFD, which the byte 0x98 the page leaves undefined reads as),
// each of its two date fields (birth, document issue) is empty or a
// dd/mm/yyyy date of the calendar, and each of its two codes (country,
// region) is empty or a number the small-integer column can hold. Anything
// else cannot be stored and is reported; a name cut at a NUL would no longer
// match its employee, who would be added again by every import.
//
// The exports write an empty date as the zero date 30/12/1899; the import
// reads that date back as no date, so that a file written by this program
// matches (and does not add again) employees whose date is empty. A birth
// date given so matches only employees without one, unlike an empty field,
// which matches by the names alone.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/exchange_layout.h"

namespace exchange {

struct ImportLine {
  std::array<std::string, kCardFieldCount> fields;      // UTF-8, trimmed
  std::optional<std::chrono::year_month_day> birthday;  // field 6; none when empty
  bool zeroBirthday = false;                            // field 6 is the zero date: no date, as written by an export
  std::optional<std::chrono::year_month_day> docWhen;   // field 13
  int country = 0;                                      // field 9; 0 when empty
  int region = 0;                                       // field 17; 0 when empty
};

// The checked line; nullopt when it cannot be stored. When the line has its
// 30 fields but some cannot be stored and problem is given, *problem names
// each such field with its number and value, e.g.
// "Неверная дата рождения (поле 6): «31/02/1980»"; otherwise it is emptied.
// Values in the message are shown as ShownText shows them.
std::optional<ImportLine> ParseImportLine(std::string_view line, std::string* problem = nullptr);

// A line or value of the text fit for a message line: a control character is
// shown as \xNN (two upper-case hex digits) and U+FFFD as \x98, the byte it
// was read from; everything else stays.
std::string ShownText(std::string_view utf8);

}  // namespace exchange
