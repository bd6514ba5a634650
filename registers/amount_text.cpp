/*
 * Turns amount text into a state or a number in two stages, and a number back into text.
 * Normalised drops the blanks and makes every comma a point; Classify judges only that reduced
 * form. ClassifyAmountText and ParseAmount both go through the two, so they agree on what is an
 * amount.
 */
#include "registers/amount_text.h"

#include <charconv>
#include <cstdio>

namespace registers {

namespace {

// The text without group blanks, "," taken as "."; nullopt when a
// character is neither a digit, a sign, a separator nor a group blank.
std::optional<std::string> Normalised(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == ' ' || c == '\t') continue;
    // Near the end substr returns fewer bytes, so a cut-off sequence matches nothing and falls
    // through to nullopt.
    if (utf8.substr(i, 2) == "\xC2\xA0") {  // U+00A0
      ++i;
      continue;
    }
    if (utf8.substr(i, 3) == "\xE2\x80\xAF") {  // U+202F
      i += 2;
      continue;
    }
    if (c == ',' || c == '.')
      out += '.';
    else if ((c >= '0' && c <= '9') || c == '-')
      out += c;
    else
      return std::nullopt;
  }
  return out;
}

AmountTextState Classify(const std::string& text) {
  if (text.empty()) return AmountTextState::Empty;
  // A minus is a sign only at index 0; a later one, like a second point, lands in whole or
  // fraction and fails the digit check.
  const size_t start = text[0] == '-' ? 1 : 0;
  const size_t point = text.find('.', start);
  const std::string whole = text.substr(start, point == std::string::npos ? std::string::npos : point - start);
  const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  for (const std::string* part : {&whole, &fraction})
    if (part->find_first_not_of("0123456789") != std::string::npos) return AmountTextState::Invalid;
  if (fraction.size() > kAmountDecimals) return AmountTextState::Invalid;
  // The digits that count: none of the leading zeros, none of the trailing
  // zeros of the fraction.
  const size_t firstDigit = whole.find_first_not_of('0');
  // "0012.50" counts 2 whole digits and 1 of the fraction; "0.05" counts 0 and 2.
  const size_t wholeDigits = firstDigit == std::string::npos ? 0 : whole.size() - firstDigit;
  const size_t lastDigit = fraction.find_last_not_of('0');
  const size_t fractionDigits = lastDigit == std::string::npos ? 0 : lastDigit + 1;
  if (wholeDigits + fractionDigits > kAmountDigits) return AmountTextState::Invalid;
  // With no digit at all ("-", ".", "-.") the text is Partial, while "12." is Complete.
  return whole.empty() && fraction.empty() ? AmountTextState::Partial : AmountTextState::Complete;
}

}  // namespace

AmountTextState ClassifyAmountText(std::string_view utf8) {
  const std::optional<std::string> text = Normalised(utf8);
  return text ? Classify(*text) : AmountTextState::Invalid;
}

std::optional<double> ParseAmount(std::string_view utf8) {
  const std::optional<std::string> normalised = Normalised(utf8);
  if (!normalised || Classify(*normalised) != AmountTextState::Complete) return std::nullopt;
  const std::string& text = *normalised;
  const bool negative = text.front() == '-';
  std::string digits = text.substr(negative ? 1 : 0);
  // Complete guarantees a digit, so back() and front() never meet an empty string: "12." becomes
  // "12" and ".5" becomes "0.5".
  if (digits.back() == '.') digits.pop_back();
  if (digits.front() == '.') digits = "0" + digits;
  double value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (negative) value = -value;
  return value == 0 ? 0.0 : value;  // no negative zero
}

std::string AmountEditText(double amount) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", amount == 0 ? 0.0 : amount);
  std::string text = buffer;
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

}  // namespace registers
