#include "framework/data/value.h"

#include <cstdio>

namespace data {

std::string DebugText(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.15g", d);
      return buf;
    }
    std::string operator()(const std::string& s) const { return "'" + s + "'"; }
    std::string operator()(Date d) const { return "date " + d.ToText(); }
    std::string operator()(DateTime d) const { return "datetime " + d.ToText(); }
  };
  return std::visit(Visitor{}, v.storage());
}

}  // namespace data
