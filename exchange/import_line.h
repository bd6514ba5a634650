// One employee line of an exchange text, checked before it touches a table.
//
// A line is usable when it splits into exactly 30 fields, each of its two
// date fields (birth, document issue) is empty or a dd/mm/yyyy date of the
// calendar, and each of its two codes (country, region) is empty or a number
// the small-integer column can hold. Anything else cannot be stored and is
// reported as it stands.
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
  std::array<std::string, kCardFieldCount> fields;  // UTF-8, trimmed
  std::optional<std::chrono::year_month_day> birthday;  // field 6; none when empty
  bool zeroBirthday = false;  // field 6 is the zero date: no date, as written by an export
  std::optional<std::chrono::year_month_day> docWhen;   // field 13
  int country = 0;  // field 9; 0 when empty
  int region = 0;   // field 17; 0 when empty
};

// The checked line; nullopt when it cannot be stored. When the line has its
// 30 fields but some cannot be stored and problem is given, *problem names
// each such field with its number and value, e.g.
// "Неверная дата рождения (поле 6): «31/02/1980»"; otherwise it is emptied.
std::optional<ImportLine> ParseImportLine(std::string_view line, std::string* problem = nullptr);

}  // namespace exchange
