// Calendar dates and date-times of the data layer.
//
// A Date is a Julian day number (1980-01-01 is day 2444240), the same number
// the table engine keeps, so converting between the two is a copy; day 0 is
// "no date". A DateTime is a Date plus the milliseconds since its midnight.
// Text forms are the ones fields show: "dd.mm.yyyy" and "dd.mm.yyyy hh:mm:ss".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data {

class Date {
 public:
  Date() = default;  // no date
  explicit Date(int32_t julianDay) : julianDay_(julianDay < 0 ? 0 : julianDay) {}

  // The date of a proleptic Gregorian year/month/day, or nullopt when no
  // such day exists (month 13, 30 February, year 0 …).
  static std::optional<Date> FromYmd(int year, int month, int day);

  // Parses "d.m.yyyy" / "dd.mm.yyyy", "yyyymmdd" and "yyyy-mm-dd"; blanks
  // around the text are ignored. nullopt for anything else or an impossible day.
  static std::optional<Date> Parse(std::string_view text);

  bool IsNull() const { return julianDay_ == 0; }
  int32_t JulianDay() const { return julianDay_; }

  // REQUIRES: !IsNull() for meaningful results (a null date reads 0/0/0).
  int Year() const;
  int Month() const;
  int Day() const;

  std::string ToText() const;     // "dd.mm.yyyy"; "" when null
  std::string ToCompact() const;  // "yyyymmdd"; "" when null

  auto operator<=>(const Date&) const = default;

 private:
  int32_t julianDay_ = 0;
};

class DateTime {
 public:
  static constexpr int32_t kMsPerDay = 86'400'000;

  DateTime() = default;  // null
  // REQUIRES: 0 <= msOfDay < kMsPerDay (values outside are clamped).
  DateTime(Date date, int32_t msOfDay);

  // Milliseconds counted from 0000-12-31 00:00 (the layout of a stored
  // date-time: day = ms / kMsPerDay + 1721425). 0 is the null date-time.
  static DateTime FromMilliseconds(int64_t ms);
  int64_t Milliseconds() const;

  // Parses a date text as Date::Parse, optionally followed by a blank and
  // "h:mm" or "h:mm:ss". nullopt when the text is no such form.
  static std::optional<DateTime> Parse(std::string_view text);

  bool IsNull() const { return date_.IsNull(); }
  Date DatePart() const { return date_; }
  int32_t MsOfDay() const { return msOfDay_; }

  std::string ToText() const;  // "dd.mm.yyyy hh:mm:ss"; "" when null

  auto operator<=>(const DateTime&) const = default;

 private:
  Date date_;
  int32_t msOfDay_ = 0;
};

}  // namespace data
