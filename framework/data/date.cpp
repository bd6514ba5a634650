/*
 * Converts between calendar dates, day numbers, millisecond counts and their texts. Parsing reads
 * digit groups, lets Date::FromYmd refuse impossible days and keeps only the resulting day number;
 * the getters and text forms work back from that number through FromJulian. DateTime builds on
 * Date, adding the time of day, and splits or joins the two around a fixed day offset. Bad text
 * gives nullopt instead of an exception, and null values give empty text or zeros.
 */
#include "framework/data/date.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "framework/data/trim.h"

namespace data {
namespace {

// Julian day number of a proleptic Gregorian date (Fliegel–Van Flandern).
int32_t ToJulian(int y, int m, int d) {
  // a is 1 for January and February, which then count as months 10 and 11 of the previous year.
  // Years so start in March and the leap day falls at their end.
  const int a = (14 - m) / 12;
  const int64_t yy = int64_t{y} + 4800 - a;
  const int mm = m + 12 * a - 3;
  // For 1980-01-01: a = 1, yy = 6779, mm = 10, so 1 + 306 + 2474335 + 1694 - 67 + 16 - 32045 =
  // 2444240.
  return static_cast<int32_t>(d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045);
}

struct Ymd {
  int y, m, d;
};

Ymd FromJulian(int32_t jdn) {
  // Undoes ToJulian step by step: b is the century, d the year within it, e the day of a year
  // starting in March, m the month with March as 0. Day 2444240 gives b = 67, d = 79, e = 306, m =
  // 10, which is 1980-01-01.
  const int64_t a = int64_t{jdn} + 32044;
  const int64_t b = (4 * a + 3) / 146097;
  const int64_t c = a - 146097 * b / 4;
  const int64_t d = (4 * c + 3) / 1461;
  const int64_t e = c - 1461 * d / 4;
  const int64_t m = (5 * e + 2) / 153;
  return {static_cast<int>(100 * b + d - 4800 + m / 10), static_cast<int>(m + 3 - 12 * (m / 10)),
          static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

// Reads 1..maxDigits decimal digits at s[pos]; advances pos. -1 when none.
int ReadNumber(std::string_view s, size_t& pos, size_t maxDigits) {
  int value = 0;
  size_t n = 0;
  while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++n;
  }
  // -1 keeps "no digits" apart from a number that is really 0.
  return n == 0 ? -1 : value;
}

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// value in decimal, padded with zeros to width characters (the sign
// included), as "%0*d" writes it.
void AppendPadded(std::string& out, int value, int width) {
  // Negating as unsigned keeps the smallest int well defined.
  const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  // The sign uses up one place of the width: -5 in width 4 becomes "-005".
  if (value < 0) {
    out.push_back('-');
    --width;
  }
  const int length = static_cast<int>(end - digits);
  if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
  out.append(digits, static_cast<std::size_t>(length));
}

}  // namespace

std::optional<Date> Date::FromYmd(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year and 1900 is not, so 29 February is accepted for the first and refused for
  // the second.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day > last) return std::nullopt;
  return Date(ToJulian(year, month, day));
}

std::optional<Date> Date::Parse(std::string_view text) {
  text = TrimBlanksAndTabs(text);
  // Must come before the separated forms: there the first number would take four digits and the
  // fifth would be refused as a separator.
  if (text.size() == 8 && AllDigits(text)) {
    size_t p = 0;
    const int y = ReadNumber(text, p, 4), m = ReadNumber(text, p, 2), d = ReadNumber(text, p, 2);
    return FromYmd(y, m, d);
  }
  // The first number may be a year or a day; the separator found after it decides which, and the
  // same separator must come again after the second number.
  size_t p = 0;
  const int first = ReadNumber(text, p, 4);
  if (first < 0 || p >= text.size()) return std::nullopt;
  const char sep = text[p];
  if (sep != '.' && sep != '-') return std::nullopt;
  ++p;
  const int second = ReadNumber(text, p, 2);
  if (second < 0 || p >= text.size() || text[p] != sep) return std::nullopt;
  ++p;
  const size_t thirdStart = p;
  const int third = ReadNumber(text, p, 4);
  if (third < 0 || p != text.size()) return std::nullopt;
  if (sep == '-') return FromYmd(first, second, third);  // yyyy-mm-dd
  if (p - thirdStart != 4) return std::nullopt;          // d.m.yyyy wants a 4-digit year
  return FromYmd(third, second, first);
}

int Date::Year() const { return IsNull() ? 0 : FromJulian(julianDay_).y; }
int Date::Month() const { return IsNull() ? 0 : FromJulian(julianDay_).m; }
int Date::Day() const { return IsNull() ? 0 : FromJulian(julianDay_).d; }

std::string Date::ToText() const {
  if (IsNull()) return {};
  const Ymd v = FromJulian(julianDay_);
  std::string text;
  text.reserve(10);
  AppendPadded(text, v.d, 2);
  text.push_back('.');
  AppendPadded(text, v.m, 2);
  text.push_back('.');
  AppendPadded(text, v.y, 4);
  return text;
}

std::string Date::ToCompact() const {
  if (IsNull()) return {};
  const Ymd v = FromJulian(julianDay_);
  std::string text;
  text.reserve(8);
  AppendPadded(text, v.y, 4);
  AppendPadded(text, v.m, 2);
  AppendPadded(text, v.d, 2);
  return text;
}

namespace {
// The day before 0001-01-01, whose day number is 1721426.
constexpr int32_t kDayOfMillisecondZero = 1721425;
}

// A null date drops the time as well, so null date-times compare equal.
DateTime::DateTime(Date date, int32_t msOfDay)
    : date_(date), msOfDay_(date.IsNull() ? 0 : std::clamp(msOfDay, 0, kMsPerDay - 1)) {}

DateTime DateTime::FromMilliseconds(int64_t ms) {
  if (ms <= 0) return {};
  // 90,000,000 ms is 1 day and 3,600,000 ms, that is 0001-01-01 01:00.
  const int64_t days = ms / kMsPerDay;
  return DateTime(Date(static_cast<int32_t>(days + kDayOfMillisecondZero)),
                  static_cast<int32_t>(ms - days * kMsPerDay));
}

int64_t DateTime::Milliseconds() const {
  if (IsNull()) return 0;
  // Widened to 64 bits before multiplying, since 25 days of milliseconds already overflow 32 bits.
  return (int64_t{date_.JulianDay()} - kDayOfMillisecondZero) * kMsPerDay + msOfDay_;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  text = TrimBlanksAndTabs(text);
  const size_t blank = text.find(' ');
  const auto date = Date::Parse(text.substr(0, blank));
  if (!date) return std::nullopt;
  if (blank == std::string_view::npos) return DateTime(*date, 0);
  // The rest starts at the blank and is trimmed, so several blanks may separate date and time.
  const std::string_view time = TrimBlanksAndTabs(text.substr(blank));
  size_t p = 0;
  const int h = ReadNumber(time, p, 2);
  if (h < 0 || h > 23 || p >= time.size() || time[p] != ':') return std::nullopt;
  ++p;
  const int mi = ReadNumber(time, p, 2);
  int s = 0;
  if (mi < 0 || mi > 59) return std::nullopt;
  if (p < time.size()) {
    if (time[p] != ':') return std::nullopt;
    ++p;
    s = ReadNumber(time, p, 2);
    if (s < 0 || s > 59 || p != time.size()) return std::nullopt;
  }
  // The checks above limit this to 23:59:59, or 86,399,000 ms, which stays below kMsPerDay.
  return DateTime(*date, ((h * 60 + mi) * 60 + s) * 1000);
}

std::string DateTime::ToText() const {
  if (IsNull()) return {};
  // Milliseconds are cut off, not rounded, so a time ending in 59.999 shows 59 and never runs into
  // the next minute.
  const int32_t secs = msOfDay_ / 1000;
  char buf[16];
  std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", secs / 3600, secs / 60 % 60, secs % 60);
  return date_.ToText() + buf;
}

}  // namespace data
