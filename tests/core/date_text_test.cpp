/*
 * Checks the conversions between calendar dates, their compact and slash texts and the data
 * layer's date. Good values are compared both ways, and bad texts by the exact message of the
 * exception.
 */
#include "core/date_text.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(DateText, WritesPaddedForms) {
  struct Case {
    year_month_day date;
    const char* compact;
    const char* slash;
  };
  // One-digit days and months show the zero padding, and the year's ends show that no day or year
  // slips.
  const Case cases[] = {
      {2024y / March / 5d, "20240305", "05/03/2024"},
      {2024y / January / 31d, "20240131", "31/01/2024"},
      {2023y / January / 1d, "20230101", "01/01/2023"},
      {2023y / December / 31d, "20231231", "31/12/2023"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(core::DateToCompactText(c.date), c.compact);
    EXPECT_EQ(core::DateToSlashText(c.date), c.slash);
  }
}

TEST(DateText, ReadsAnySeparator) {
  EXPECT_EQ(core::TextToDate("31.10.2023"), 2023y / October / 31d);
  EXPECT_EQ(core::TextToDate("31/10/2023"), 2023y / October / 31d);
  EXPECT_EQ(core::TextToDate("29-02-2024"), 2024y / February / 29d);
  EXPECT_EQ(core::TextToDate("01x01x2000 12:00"), 2000y / January / 1d);  // rest ignored
}

TEST(DateText, ReadsBackWhatItWrites) {
  for (const year_month_day d : {2024y / March / 5d, 1999y / December / 31d, 2000y / February / 29d})
    EXPECT_EQ(core::TextToDate(core::DateToSlashText(d)), d);
}

TEST(DateText, ConvertsToAndFromTheDataLayersDate) {
  for (const year_month_day d : {2024y / March / 5d, 1980y / January / 1d, 2000y / February / 29d}) {
    const data::Date converted = core::ToDataDate(d);
    // Positions 2 and 5 hold the slashes: "05/03/2024" becomes "05.03.2024", the data layer's
    // form.
    EXPECT_EQ(converted.ToText(), core::DateToSlashText(d).replace(2, 1, ".").replace(5, 1, "."));
    EXPECT_EQ(core::ToYearMonthDay(converted), d);
  }
  // Pins the absolute day number; a round trip alone would not notice an offset that both
  // directions share.
  EXPECT_EQ(core::ToDataDate(1980y / January / 1d).JulianDay(), 2444240);
}

TEST(DateText, RejectsWhatIsNotADate) {
  // Besides impossible days, this covers 29 February outside a leap year, missing padding, year
  // zero, a blank in place of a digit and a text one character short.
  for (const char* text : {"31.02.2024", "29.02.2023", "5.3.2024", "00.01.2024", "01.13.2024",
                           "01.00.2024", "01.01.0000", "1a.01.2024", "01.01.20x4", " 1.01.2024",
                           "", "01.01.202"}) {
    try {
      core::TextToDate(text);
      // Reached only when nothing was thrown. The try block is used because the message, which
      // quotes the input unchanged, is compared too.
      ADD_FAILURE() << '"' << text << "\" was read as a date";
    } catch (const core::DateConversionError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid date");
    }
  }
}

}  // namespace
