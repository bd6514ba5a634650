// Dates, date-times and the conversions between values and field types.
#include <gtest/gtest.h>

#include <string>

#include "framework/data/errors.h"
#include "framework/data/field_convert.h"
#include "tests/framework/data/russian_locale.h"

namespace data {
namespace {

TEST(DateTest, JulianDayNumbersMatchTheTableEngine) {
  // Known day numbers pin the calendar arithmetic in the forward direction, the last of 29
  // February 2000 included: a century year divisible by 400 is a leap year.
  EXPECT_EQ(Date::FromYmd(1980, 1, 1)->JulianDay(), 2444240);
  EXPECT_EQ(Date::FromYmd(2000, 2, 29)->JulianDay(), 2451604);
  // 1 January of year 1 is day 1721426. The date-time test below relies on this when it adds
  // 1721425 to a day count that starts at 1.
  EXPECT_EQ(Date::FromYmd(1, 1, 1)->JulianDay(), 1721426);
  // This constructor takes the day number itself, so the lines below check the way back from
  // number to year, month and day.
  const Date d(2460000);  // 2023-02-24
  EXPECT_EQ(d.Year(), 2023);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 24);
  EXPECT_EQ(d.ToText(), "24.02.2023");
  EXPECT_EQ(d.ToCompact(), "20230224");
  // A default date is the null date, and its text is empty rather than a row of zeros.
  EXPECT_TRUE(Date().IsNull());
  EXPECT_EQ(Date().ToText(), "");
}

TEST(DateTest, TextFormsPadEveryPart) {
  struct Case {
    int y, m, d;
    const char* text;
    const char* compact;
  } cases[] = {
      {2024, 1, 5, "05.01.2024", "20240105"},
      {1999, 12, 31, "31.12.1999", "19991231"},
      {33, 7, 9, "09.07.0033", "00330709"},
      {1, 1, 1, "01.01.0001", "00010101"},
      {9999, 10, 10, "10.10.9999", "99991010"},
  };
  // Years are padded to four digits in both forms, so year 33 gives "0033". Without the padding
  // the compact form would lose its fixed eight characters.
  for (const Case& c : cases) {
    const auto d = Date::FromYmd(c.y, c.m, c.d);
    ASSERT_TRUE(d.has_value()) << c.text;
    EXPECT_EQ(d->ToText(), c.text);
    EXPECT_EQ(d->ToCompact(), c.compact);
  }
}

TEST(DateTest, RoundTripsEveryDayOfFourCenturies) {
  // 146097 days are 400 * 365 + 97 leap days, one whole cycle of the Gregorian calendar. The range
  // therefore meets both kinds of century year: 1600 has a 29 February, while 1700, 1800 and 1900
  // have none.
  for (int32_t jdn = 2305448; jdn < 2305448 + 146097; ++jdn) {  // 1600-01-01 … 1999-12-31
    const Date d(jdn);
    const auto back = Date::FromYmd(d.Year(), d.Month(), d.Day());
    // ASSERT ends the test at the first wrong day, so a broken formula does not report thousands
    // of failures.
    ASSERT_TRUE(back.has_value()) << jdn;
    ASSERT_EQ(back->JulianDay(), jdn);
  }
}

TEST(DateTest, ParsesTheTextForms) {
  struct Case {
    const char* text;
    const char* expected;  // ToText, or nullptr when refused
  } cases[] = {
      {"24.02.2023", "24.02.2023"}, {"4.2.2023", "04.02.2023"}, {" 24.02.2023 ", "24.02.2023"},
      {"20230224", "24.02.2023"},   {"2023-02-24", "24.02.2023"}, {"29.02.2024", "29.02.2024"},
      {"29.02.2023", nullptr},      {"31.04.2023", nullptr},      {"00000000", nullptr},
      {"24.02.23", nullptr},        {"24/02/2023", nullptr},      {"", nullptr},
      {"2023022", nullptr},         {"24.13.2023", nullptr},      {"24.02.2023x", nullptr},
  };
  // The accepted forms are day.month.year with one or two digits for day and month, eight digits,
  // and year-month-day, with blanks around the text ignored. Days that don't exist, two-digit
  // years, other separators, seven digits and trailing characters are refused.
  for (const auto& c : cases) {
    const auto d = Date::Parse(c.text);
    if (c.expected) {
      ASSERT_TRUE(d.has_value()) << c.text;
      EXPECT_EQ(d->ToText(), c.expected) << c.text;
    } else {
      EXPECT_FALSE(d.has_value()) << c.text;
    }
  }
}

TEST(DateTimeTest, MillisecondsFollowTheStoredLayout) {
  // The time is 13:07:09.250 in milliseconds: 13 * 60 + 7 = 787 minutes, 47229 seconds, 47229250
  // ms.
  const DateTime t(*Date::FromYmd(2024, 3, 5), ((13 * 60 + 7) * 60 + 9) * 1000 + 250);
  const int64_t ms = t.Milliseconds();
  // Integer division drops the time of day and leaves the day count, in which 0001-01-01 is day 1
  // (1721426 - 1721425).
  EXPECT_EQ(ms / DateTime::kMsPerDay + 1721425, t.DatePart().JulianDay());
  EXPECT_EQ(DateTime::FromMilliseconds(ms), t);
  // The 250 ms survive the round trip through the stored number but are not part of the text.
  EXPECT_EQ(t.ToText(), "05.03.2024 13:07:09");
  // Zero stands for null in both directions. It cannot clash with a date from year 1 on, because
  // the day count of such a date is at least 1.
  EXPECT_TRUE(DateTime::FromMilliseconds(0).IsNull());
  EXPECT_EQ(DateTime().Milliseconds(), 0);
  // Seconds may be left out and count as zero, but an hour beyond the day is refused.
  EXPECT_EQ(DateTime::Parse("05.03.2024 13:07")->ToText(), "05.03.2024 13:07:00");
  EXPECT_FALSE(DateTime::Parse("05.03.2024 25:00").has_value());
}

TEST(FieldConvertTest, ConvertsIntoEachType) {
  struct Case {
    FieldType type;
    Value in;
    Value out;
  } cases[] = {
      {FieldType::String, Value(12), Value("12")},
      {FieldType::String, Value(2.5), Value("2.5")},
      {FieldType::String, Value(true), Value("True")},
      {FieldType::String, Value(*Date::FromYmd(2023, 1, 2)), Value("02.01.2023")},
      {FieldType::String, Value(""), Value("")},
      {FieldType::Integer, Value(" 42 "), Value(42)},
      {FieldType::Integer, Value("-7"), Value(-7)},
      {FieldType::Integer, Value(2.5), Value(2)},
      {FieldType::Integer, Value(3.5), Value(4)},
      {FieldType::Integer, Value(-2.5), Value(-2)},
      {FieldType::Integer, Value(""), Value()},
      {FieldType::LargeInt, Value("9000000000"), Value(int64_t{9000000000})},
      {FieldType::Float, Value("1,25"), Value(1.25)},
      {FieldType::Float, Value(3), Value(3.0)},
      {FieldType::Currency, Value("10.10"), Value(10.10)},
      {FieldType::Boolean, Value("true"), Value(true)},
      {FieldType::Boolean, Value("F"), Value(false)},
      {FieldType::Date, Value("20230224"), Value(*Date::FromYmd(2023, 2, 24))},
      {FieldType::Date, Value(DateTime(*Date::FromYmd(2023, 2, 24), 5000)), Value(*Date::FromYmd(2023, 2, 24))},
      {FieldType::Date, Value(Date()), Value()},
      {FieldType::DateTime, Value(*Date::FromYmd(2023, 2, 24)), Value(DateTime(*Date::FromYmd(2023, 2, 24), 0))},
  };
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Empty text
  // becomes null for an Integer but stays empty text for a String, and a date-time put into a Date
  // loses its time.
  for (const auto& c : cases) {
    // The last argument is the field's name, which the refusal messages quote.
    EXPECT_EQ(ToFieldValue(c.type, c.in, "F"), c.out)
        << FieldTypeName(c.type) << " from " << DebugText(c.in) << " gave " << DebugText(ToFieldValue(c.type, c.in, "F"));
  }
}

// A desktop with a Russian locale uses "," as its decimal separator; numbers
// still read and show with ".".
TEST(FieldConvertTest, NumbersIgnoreTheNumericLocale) {
  // Declared outside the block so that the comparisons run after the guard has restored the
  // numeric locale.
  Value read, plus;
  std::string shown;
  {
    const RussianNumericLocale russian;
    if (!russian.Active()) GTEST_SKIP() << "no Russian locale here";
    // A conversion that obeyed the locale, as strtod does, would stop at the point and read 12.
    read = ToFieldValue(FieldType::Float, Value("12.5"), "F");
    // The leading plus is a case of its own, since std::from_chars, for one, does not accept it.
    plus = ToFieldValue(FieldType::Float, Value("+0.25"), "F");
    shown = DisplayText(Value(1234.57));
  }
  EXPECT_EQ(read, Value(12.5));
  EXPECT_EQ(plus, Value(0.25));
  EXPECT_EQ(shown, "1234.57");
}

TEST(FieldConvertTest, RefusesValuesThatDoNotFit) {
  struct Case {
    FieldType type;
    Value in;
    const char* message;
  } cases[] = {
      {FieldType::Integer, Value("12a"), "'12a' is not a valid integer value for field 'F'"},
      {FieldType::Integer, Value("1.5"), "'1.5' is not a valid integer value for field 'F'"},
      {FieldType::SmallInt, Value(40000), "40000 is not a valid value for field 'F'. The allowed range is -32768 to 32767"},
      {FieldType::Integer, Value(int64_t{3000000000}),
       "3000000000 is not a valid value for field 'F'. The allowed range is -2147483648 to 2147483647"},
      {FieldType::Float, Value("x"), "'x' is not a valid floating point value for field 'F'"},
      {FieldType::Boolean, Value("yes please"), "'yes please' is not a valid boolean value for field 'F'"},
      {FieldType::Date, Value("31.02.2023"), "'31.02.2023' is not a valid date for field 'F'"},
      {FieldType::Date, Value(5), "Cannot access field 'F' as type Date"},
      {FieldType::Integer, Value(*Date::FromYmd(2023, 1, 1)), "Cannot access field 'F' as type Integer"},
  };
  // Text must be a whole number for an Integer: "1.5" is refused here although the number 2.5 is
  // rounded above. A number outside the type's range names that range, and a type that cannot be
  // converted at all, such as 5 into a Date, gets the access message instead.
  for (const auto& c : cases) {
    try {
      ToFieldValue(c.type, c.in, "F");
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test through the framework.
      ADD_FAILURE() << "accepted " << DebugText(c.in);
    } catch (const DatabaseError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ErrorsTest, FormatFillsPlaceholdersInOrder) {
  EXPECT_EQ(Format(msg::kTypeMismatch, {"A", "Integer", "String"}),
            "Type mismatch for field 'A', expecting: Integer actual: String");
  // A placeholder without an argument stays in the text as it is, and so does a percent sign that
  // begins no placeholder.
  EXPECT_EQ(Format("%s and %s", {"one"}), "one and %s");
  EXPECT_EQ(Format("100%", {}), "100%");
}

}  // namespace
}  // namespace data
