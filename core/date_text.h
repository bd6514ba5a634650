// Text forms of a date used by the bank exchange files and their file names.
//
// A date is a std::chrono::year_month_day throughout. The writers pad month
// and day to two digits and write the year with as many digits as it has;
// the reader takes a fixed ten-character form and does not look at the
// separators.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/data/date.h"

namespace core {

// Raised by TextToDate; what() is "'<text>' is not a valid date".
class DateConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// yyyymmdd, e.g. 20240305.  REQUIRES: d.ok().
std::string DateToCompactText(std::chrono::year_month_day d);

// dd/mm/yyyy, e.g. 05/03/2024.  REQUIRES: d.ok().
std::string DateToSlashText(std::chrono::year_month_day d);

// Reads day from characters 1–2, month from 4–5 and year from 7–10 of t;
// characters 3 and 6 may be anything, and anything after the tenth is ignored.
// Throws DateConversionError when t is shorter than ten characters, a part is
// not a number or the parts do not form a calendar date.
std::chrono::year_month_day TextToDate(std::string_view t);

// Between this date type and the data layer's.
// REQUIRES: !d.IsNull() / d.ok().
std::chrono::year_month_day ToYearMonthDay(data::Date d);
data::Date ToDataDate(std::chrono::year_month_day d);

}  // namespace core
