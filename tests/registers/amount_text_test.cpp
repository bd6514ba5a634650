/*
 * Checks how typed amounts are classified and read, and what text an editor opens with. Each table
 * case sends one string through both ClassifyAmountText and ParseAmount, so state and value are
 * held together: in the table, a value exists just where the state is Complete. The second test
 * goes the other way, from number to editor text, and sends some of those texts back through
 * ParseAmount.
 */
#include "registers/amount_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using registers::AmountTextState;

// The digit limit covers both sides of the separator together: "9999999999,99" has 10 + 2 = 12
// digits and passes, while "99999999999,99" has 11 + 2 = 13 and is Invalid.
TEST(AmountText, CommaPointAndTheShownFormAreOneAmount) {
  struct Case {
    const char* text;
    AmountTextState state;
    std::optional<double> amount;
  } cases[] = {
      {"1234,56", AmountTextState::Complete, 1234.56},
      {"1234.56", AmountTextState::Complete, 1234.56},
      {"1 234,56", AmountTextState::Complete, 1234.56},
      {"1\u00a0234,56", AmountTextState::Complete, 1234.56},  // the grid's own grouping
      {"1\u202f234,56", AmountTextState::Complete, 1234.56},
      {"  1500 ", AmountTextState::Complete, 1500},
      {"0,5", AmountTextState::Complete, 0.5},
      {",5", AmountTextState::Complete, 0.5},
      {"12,", AmountTextState::Complete, 12},
      {"-15,25", AmountTextState::Complete, -15.25},
      {"-0", AmountTextState::Complete, 0},
      {"999999999999", AmountTextState::Complete, 999999999999.0},  // twelve digits
      {"9999999999,99", AmountTextState::Complete, 9999999999.99},
      {"99999999999,00", AmountTextState::Complete, 99999999999.0},  // trailing zeros do not count
      {"999999999999,0", AmountTextState::Complete, 999999999999.0},
      {"0000000000000,5", AmountTextState::Complete, 0.5},           // nor do leading ones
      {"", AmountTextState::Empty, std::nullopt},
      {"   ", AmountTextState::Empty, std::nullopt},
      {"-", AmountTextState::Partial, std::nullopt},
      {",", AmountTextState::Partial, std::nullopt},
      {"-,", AmountTextState::Partial, std::nullopt},
      {"1,234", AmountTextState::Invalid, std::nullopt},  // three decimals
      {"1,2,3", AmountTextState::Invalid, std::nullopt},
      {"1.2,3", AmountTextState::Invalid, std::nullopt},
      {"1-2", AmountTextState::Invalid, std::nullopt},
      {"--1", AmountTextState::Invalid, std::nullopt},
      {"1e5", AmountTextState::Invalid, std::nullopt},
      {"12р", AmountTextState::Invalid, std::nullopt},
      {"1000000000000", AmountTextState::Invalid, std::nullopt},  // thirteen digits
      {"99999999999,99", AmountTextState::Invalid, std::nullopt},
      {"999999999999,01", AmountTextState::Invalid, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(registers::ClassifyAmountText(c.text), c.state) << c.text;
    const std::optional<double> got = registers::ParseAmount(c.text);
    // ASSERT leaves the test here on a mismatch; otherwise a value got where none is expected
    // would lead to dereferencing an empty c.amount below.
    ASSERT_EQ(got.has_value(), c.amount.has_value()) << c.text;
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.amount) << c.text;
    }
  }
}

TEST(AmountText, TheEditorStartsWithTwoDecimalsAndAComma) {
  EXPECT_EQ(registers::AmountEditText(1234.5), "1234,50");
  EXPECT_EQ(registers::AmountEditText(0), "0,00");
  // Negative zero equals 0 in comparisons, yet number formatting normally keeps its sign, so
  // "-0,00" has to be ruled out separately.
  EXPECT_EQ(registers::AmountEditText(-0.0), "0,00");
  EXPECT_EQ(registers::AmountEditText(-15.25), "-15,25");
  // Every amount the cells take comes back from its editor's text.
  for (double amount : {9999999999.99, 999999999999.0, 0.01, -123456789012.0})
    EXPECT_EQ(registers::ParseAmount(registers::AmountEditText(amount)), amount) << amount;
}

}  // namespace
