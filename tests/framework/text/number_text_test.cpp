/*
 * Checks number formatting with a no-break space between thousands and a decimal comma, and the
 * conversion of data values to numbers.
 */
#include "framework/text/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberTextTest, GroupsDigitsTheRussianWay) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  // At two decimals -0.001 rounds to zero and must lose its minus sign.
  const Case cases[] = {
      {1234, "#,##0", "1\u00A0234"},
      {1234.56, "#,##0.00", "1\u00A0234,56"},
      {0, "#,##0", "0"},
      {0, "#,##0.00", "0,00"},
      {999, "#,##0", "999"},
      {1234567.5, "#,##0.00", "1\u00A0234\u00A0567,50"},
      {-1234.5, "#,##0.00", "-1\u00A0234,50"},
      {-0.001, "#,##0.00", "0,00"},
      {2.5, "#,##0", "3"},  // halves away from zero
      {3.5, "#,##0", "4"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(widgets::GroupedNumber(c.value, widgets::FormatDecimals(QString::fromLatin1(c.format))).toStdString(),
              c.text)
        << c.value << " " << c.format;
}

// Text gives 0 even when it consists of digits, as null does; true gives 1.
TEST(NumberTextTest, NumberOfValues) {
  EXPECT_EQ(widgets::NumberOf(data::Value(int64_t{7})), 7);
  EXPECT_EQ(widgets::NumberOf(data::Value(2.5)), 2.5);
  EXPECT_EQ(widgets::NumberOf(data::Value(true)), 1);
  EXPECT_EQ(widgets::NumberOf(data::Value("12")), 0);
  EXPECT_EQ(widgets::NumberOf(data::Value()), 0);
}

}  // namespace
