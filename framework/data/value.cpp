/*
 * Turns values into short texts: DebugText picks one visitor overload per stored alternative and
 * sends doubles through FloatText.
 */
#include "framework/data/value.h"

#include <charconv>

namespace data {

std::string FloatText(double d) {
  char buf[40];
  // Fifteen digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". Even long results such as
  // -1.23456789012345e-308 fit well within buf.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string DebugText(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return FloatText(d); }
    std::string operator()(const std::string& s) const { return "'" + s + "'"; }
    std::string operator()(Date d) const { return "date " + d.ToText(); }
    std::string operator()(DateTime d) const { return "datetime " + d.ToText(); }
  };
  return std::visit(Visitor{}, v.storage());
}

}  // namespace data
