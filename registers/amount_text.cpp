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
  size_t at = text[0] == '-' ? 1 : 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.') {
      if (point) return AmountTextState::Invalid;
      point = true;
    } else if (c == '-') {
      return AmountTextState::Invalid;
    } else {
      ++digits;
      if (point) ++decimals;
    }
  }
  if (digits > kAmountDigits || decimals > kAmountDecimals) return AmountTextState::Invalid;
  return digits > 0 ? AmountTextState::Complete : AmountTextState::Partial;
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
