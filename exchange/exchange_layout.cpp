/*
 * Turns register data into the text lines of the bank files and splits such lines back into
 * fields. JoinFields and SplitFields share the caret convention, and CreditHeader and CreditLine
 * rely on the two number formatters below for their amounts.
 */
#include "exchange/exchange_layout.h"

#include <charconv>
#include <cmath>

namespace exchange {

std::string JoinFields(std::span<const std::string> values) {
  std::string line;
  for (const std::string& v : values) {
    line += v;
    line += kFieldEnd;
  }
  return line;
}

std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t end = line.find(kFieldEnd, start);
    if (end == std::string_view::npos) {
      // Text after the last caret is a field of its own; "a^b^" gives two fields, "a^b" also two,
      // and an empty line gives one empty field.
      if (start < line.size() || fields.empty())
        fields.emplace_back(Trim(line.substr(start)));
      break;
    }
    fields.emplace_back(Trim(line.substr(start, end - start)));
    start = end + 1;
  }
  return fields;
}

std::vector<std::string> CardHeader(std::string_view orgNumber,
                                    std::string_view orgName) {
  return {std::string(kCardTag),
          std::string(kNumberPrefix) + std::string(orgNumber),
          std::string(kCardNamePrefix) + std::string(orgName),
          std::string(kSeparatorLine)};
}

std::vector<std::string> CreditHeader(const CreditHeaderData& h) {
  std::string number = std::string(kNumberPrefix) + h.orgNumber;
  std::string purpose = "Назначение платежа;";
  // A non-resident register is marked twice: number 123 becomes "123н", and the purpose starts
  // with the code in braces.
  if (h.nonResident) {
    number += "н";
    purpose += "{VO70060}";
  }
  purpose += h.purpose + "/КВД" + h.code;
  return {std::string(kCreditTag),
          number,
          std::string(kCreditNamePrefix) + h.orgName,
          purpose,
          "Итоговая сумма;" + FormatTotal(h.total),
          std::string(kSeparatorLine)};
}

// A zero vzs leaves its field empty but keeps the caret, so the line still has six fields and ends
// in "^^".
std::string CreditLine(const CreditRow& row) {
  const std::string fields[] = {row.account,   row.lastName,
                                row.firstName, row.secondName,
                                FormatAmount(row.amount),
                                row.vzs == 0 ? std::string() : FormatAmount(row.vzs)};
  return JoinFields(fields);
}

std::string FormatTotal(double value) {
  // Halves of a kopeck round away from zero.
  long long cents = std::llround(value * 100);
  bool negative = cents < 0;
  // Negating as unsigned stays defined even for the smallest long long.
  unsigned long long magnitude = negative ? -static_cast<unsigned long long>(cents) : cents;
  std::string text = std::to_string(magnitude / 100);
  if (text == "0") text.clear();  // "#.00" writes no digit before the point
  std::string fraction = std::to_string(magnitude % 100);
  // Pads a single digit: 0.05 is 5 cents, giving ".05"; -0.5 is magnitude 50, giving "-.50".
  text += (fraction.size() == 1 ? ".0" : ".") + fraction;
  return negative ? "-" + text : text;
}

std::string FormatAmount(double value) {
  char buf[64];
  // Precision 15 hides binary noise, so 0.1 + 0.2 gives "0.3"; to_chars also ignores the locale,
  // keeping the point as separator.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value,
                                 std::chars_format::general, 15);
  std::string s(buf, end);
  size_t e = s.find('e');
  if (e == std::string::npos) return s;
  // Exponent form as the general float text writes it: 1E15, 1.5E-6.
  std::string mantissa = s.substr(0, e);
  // stoi drops the plus sign and leading zeros: "e+15" becomes "E15", "e-06" becomes "E-6".
  int exponent = std::stoi(s.substr(e + 1));
  return mantissa + "E" + std::to_string(exponent);
}

}  // namespace exchange
