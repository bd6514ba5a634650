/*
 * Reads the text as a wider integer and then checks the range: "12x" fails as only 2 of 3
 * characters are used, 3000000000 by the upper limit.
 */
#include "tools/dbftool/table_open.h"

#include <limits>
#include <stdexcept>

std::int32_t ParseRecordNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    long long n = std::stoll(text, &used);
    if (used == text.size() && n >= std::numeric_limits<std::int32_t>::min() &&
        n <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(n);
  } catch (const std::exception&) {
  }
  throw std::runtime_error("Invalid record number " + text);
}
