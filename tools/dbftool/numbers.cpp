#include "tools/dbftool/numbers.h"

#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>

namespace dbftool {

namespace {

std::optional<std::int32_t> ReadInt32(const std::string& text) {
  std::int32_t n = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return n;
}

}  // namespace

std::int32_t ParseRecordNumber(const std::string& text) {
  if (auto n = ReadInt32(text)) return *n;
  throw std::runtime_error("Invalid record number " + text);
}

std::int32_t ParseOptionNumber(const std::string& option, const std::string& text, std::int32_t least) {
  const auto n = ReadInt32(text);
  if (!n || *n < least) throw std::runtime_error("Invalid value for " + option + ": " + text);
  return *n;
}

}  // namespace dbftool
