// Dates of the table engine.
//
// Inside the engine a date is a Julian day number (1980-01-01 is 2444240);
// 0 stands for no date. Tables store dates as "yyyymmdd"; users see them in the
// process-wide short date format (default "dd.mm.yyyy"), built of d, dd, m,
// mm, yy, yyyy and one separator character. Display always widens the year
// to four digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The current local date and time, as the header writer needs it.
struct DbfTimestamp {
  int year, month, day, hour, minute, second, millisecond;
};

class TdbDBFDate {
 public:
  static constexpr std::int32_t kDay19800101 = 2444240;

  // Day number of a calendar date; 0 when the date is impossible.
  static std::int32_t FromYmd(int year, int month, int day);
  // Calendar date of a day number. REQUIRES: day > 0.
  static void ToYmd(std::int32_t day, int& year, int& month, int& dayOfMonth);

  // "yyyymmdd"; 0 gives 8 blanks.
  static std::string ToDbf(std::int32_t day);
  // Exactly eight digits decoded as year, month, day; anything else, "00000000"
  // and impossible dates give 0. Never throws.
  static std::int32_t Decode8(std::string_view text);
  // Text to day number: trailing blanks removed; empty or "00000000" gives 0;
  // eight digits are decoded (impossible date: 0); other text is parsed in the
  // short date format and throws EDbfConvertError when it is no date there.
  static std::int32_t FromText(std::string_view text);

  // Display text in the short date format with a four-digit year; 0 gives as
  // many blanks as the format is long.
  static std::string ToDisplay(std::int32_t day);
  // Parses text in the short date format (one- or two-digit day and month, two-
  // or four-digit year; the year may be left out for the current one).
  // Throws EDbfConvertError when the text is no date.
  static std::int32_t ParseDisplay(std::string_view text);

  static void SetShortDateFormat(std::string format);
  static const std::string& ShortDateFormat();

  // The local clock; tests may replace it (nullptr restores the system clock).
  using Clock = DbfTimestamp (*)();
  static void SetClock(Clock clock);
  static DbfTimestamp Now();
  static std::int32_t Today();
};
