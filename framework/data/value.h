// The small variant that carries one field value across the data layer.
//
// Each field type has one canonical alternative (see field_def.h): texts are
// UTF-8 std::string, whole numbers int64_t, float and currency double,
// Boolean bool, date Date, date-time DateTime. The empty alternative is null.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "framework/data/date.h"

namespace data {

class Value {
 public:
  using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, Date, DateTime>;

  Value() = default;  // null
  Value(bool v) : v_(v) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T v) : v_(static_cast<int64_t>(v)) {}
  Value(double v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(std::string_view v) : v_(std::string(v)) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(Date v) : v_(v) {}
  Value(DateTime v) : v_(v) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
  template <class T>
  bool Is() const { return std::holds_alternative<T>(v_); }
  // REQUIRES: Is<T>().
  template <class T>
  const T& Get() const { return std::get<T>(v_); }
  const Storage& storage() const { return v_; }
  // The text moved out of a value that is done with. REQUIRES: Is<std::string>().
  std::string TakeText() && { return std::get<std::string>(std::move(v_)); }

  bool operator==(const Value&) const = default;

 private:
  Storage v_;
};

// A short text for diagnostics and test output: "null", "'text'", "12", …
std::string DebugText(const Value& v);
// d with 15 significant digits, as "%.15g" writes it in the C locale: the
// decimal point is "." whatever the process's numeric locale.
std::string FloatText(double d);

}  // namespace data
