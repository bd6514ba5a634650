/*
 * Converts dates to the texts of the exchange files and back, and between the chrono type and the
 * data layer's. The two writers share TwoDigits. TextToDate cuts its parts out by position, has
 * Number check the digits and leaves the calendar check to chrono.
 */
#include "core/date_text.h"

#include <algorithm>
#include <cstdio>

namespace core {
namespace {

std::string TwoDigits(unsigned v) {
  char buf[4];
  // The remainder keeps the value to two digits, which fit the buffer with the terminator; 5
  // becomes 05.
  std::snprintf(buf, sizeof buf, "%02u", v % 100);
  return buf;
}

// The decimal number in s, or -1 when s is not all digits.
int Number(std::string_view s) {
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  // Callers pass at most four characters, so the value cannot exceed 9999.
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

std::string DateToCompactText(std::chrono::year_month_day d) {
  return std::to_string(static_cast<int>(d.year())) + TwoDigits(static_cast<unsigned>(d.month())) +
         TwoDigits(static_cast<unsigned>(d.day()));
}

std::string DateToSlashText(std::chrono::year_month_day d) {
  return TwoDigits(static_cast<unsigned>(d.day())) + "/" +
         TwoDigits(static_cast<unsigned>(d.month())) + "/" +
         std::to_string(static_cast<int>(d.year()));
}

std::chrono::year_month_day TextToDate(std::string_view t) {
  const auto fail = [t]() {
    return DateConversionError("'" + std::string(t) + "' is not a valid date");
  };
  if (t.size() < 10) throw fail();
  const int day = Number(t.substr(0, 2));
  const int month = Number(t.substr(3, 2));
  const int year = Number(t.substr(6, 4));
  // Year 0 has to be refused here because chrono accepts it. A zero day or month, or 31/02/2024,
  // gets past this line and fails at ok() below.
  if (day < 0 || month < 0 || year < 1) throw fail();
  const std::chrono::year_month_day d{std::chrono::year{year},
                                      std::chrono::month{static_cast<unsigned>(month)},
                                      std::chrono::day{static_cast<unsigned>(day)}};
  if (!d.ok()) throw fail();
  return d;
}

std::chrono::year_month_day ToYearMonthDay(data::Date d) {
  return std::chrono::year_month_day{std::chrono::year{d.Year()},
                                     std::chrono::month{static_cast<unsigned>(d.Month())},
                                     std::chrono::day{static_cast<unsigned>(d.Day())}};
}

data::Date ToDataDate(std::chrono::year_month_day d) {
  // A date that FromYmd refuses becomes a default-constructed data::Date instead of an error.
  return data::Date::FromYmd(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                             static_cast<int>(static_cast<unsigned>(d.day())))
      .value_or(data::Date());
}

}  // namespace core
