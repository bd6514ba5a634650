/*
 * Turns amounts into whole kopecks, sums a crediting list in them and prints them as text.
 */
#include "exchange/bank_lists.h"

#include <cmath>

namespace exchange {

std::int64_t Kopecks(double amount) { return std::llround(amount * 100); }

std::string KopecksText(std::int64_t kopecks) {
  const bool negative = kopecks < 0;
  // Negating as unsigned also works for the lowest int64 value; -5 becomes 5, padded to "05",
  // giving "-0.05".
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(kopecks) : kopecks;
  std::string cents = std::to_string(magnitude % 100);
  if (cents.size() == 1) cents.insert(cents.begin(), '0');
  return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

std::int64_t CreditList::TotalKopecks() const {
  std::int64_t total = 0;
  for (const CreditRow& row : rows) total += Kopecks(row.amount);
  return total;
}

}  // namespace exchange
