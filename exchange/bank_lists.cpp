#include "exchange/bank_lists.h"

#include <cmath>

namespace exchange {

std::int64_t Kopecks(double amount) { return std::llround(amount * 100); }

std::int64_t CreditList::TotalKopecks() const {
  std::int64_t total = 0;
  for (const CreditRow& row : rows) total += Kopecks(row.amount);
  return total;
}

}  // namespace exchange
