/*
 * Converts between decimal text and whole kopecks using integer arithmetic only.
 */
#include "exchange/xml/kopecks.h"

namespace exchange::xml {
namespace {

// Keeps the result below 10^15, which fits std::int64_t and is still exact as a double.
constexpr std::size_t kMaxIntegerDigits = 13;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::int64_t> ParseKopecks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  const std::size_t sep = text.find_first_of(".,");
  const std::string_view whole = text.substr(0, sep);
  const std::string_view part = sep == std::string_view::npos ? std::string_view() : text.substr(sep + 1);
  // A second separator ends up in part, where the length or digit check refuses it.
  if (whole.empty() || whole.size() > kMaxIntegerDigits || part.size() > 2) return std::nullopt;
  if (sep != std::string_view::npos && part.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  std::int64_t kopecks = 0;
  for (std::size_t i = 0; i < 2; ++i) {
    // A missing decimal counts as zero: «7000,5» gives 7000 and 50, so 700050 kopecks.
    const char c = i < part.size() ? part[i] : '0';
    if (!IsDigit(c)) return std::nullopt;
    kopecks = kopecks * 10 + (c - '0');
  }
  return value * 100 + kopecks;
}

std::string KopecksText(std::int64_t kopecks) {
  // The sign is taken off first because -50 / 100 is 0 and would lose it; -5 becomes «-0.05».
  const std::string sign = kopecks < 0 ? "-" : "";
  const std::int64_t v = kopecks < 0 ? -kopecks : kopecks;
  std::string cents = std::to_string(v % 100);
  if (cents.size() < 2) cents = "0" + cents;
  return sign + std::to_string(v / 100) + "." + cents;
}

}  // namespace exchange::xml
