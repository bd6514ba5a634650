// Amounts as the register editor's cells take them: "1234,56", "1234.56"
// and the shown form "1 234,56" (blanks or non-breaking spaces between the
// digit groups) are all one amount; a leading minus is allowed; at most two
// digits after the decimal separator and twelve significant digits (the
// cells' precision: leading zeros and the fraction's trailing zeros do not
// count, so every amount has its "#.00" form).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace registers {

inline constexpr int kAmountDigits = 12;
inline constexpr int kAmountDecimals = 2;

enum class AmountTextState {
  Empty,     // nothing but blanks: the empty amount
  Complete,  // an amount
  Partial,   // may become one by typing on ("-", "12,")
  Invalid,   // cannot become one
};

AmountTextState ClassifyAmountText(std::string_view utf8);

// The amount of a Complete text (also "12," = 12); nullopt otherwise.
std::optional<double> ParseAmount(std::string_view utf8);

// The text a cell's editor starts with: "1234,56" (no grouping, two decimals).
std::string AmountEditText(double amount);

}  // namespace registers
