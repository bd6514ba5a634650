/*
 * Converts values between types and formats them as text. ToFieldValue passes nulls through and
 * hands other values to one helper per type family. A helper keeps or converts the alternatives it
 * knows, parses trimmed text with blank meaning null, and raises DatabaseError for the rest. Text
 * output goes through AnyText for both String fields and display.
 */
#include "framework/data/field_convert.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/data/errors.h"
#include "framework/data/trim.h"

namespace data {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) { return SameFieldName(a, b); }

[[noreturn]] void AccessError(FieldType type, std::string_view fieldName) {
  Raise(msg::kFieldAccess, {fieldName, FieldTypeName(type)});
}

Value WholeNumber(FieldType type, const Value& v, std::string_view fieldName) {
  int64_t n = 0;
  if (v.Is<int64_t>()) {
    n = v.Get<int64_t>();
  } else if (v.Is<double>()) {
    const double d = v.Get<double>();
    // Written as a negated comparison so that NaN fails too. The bound lies just under 2^63, about
    // 9.223e18, so the cast in RoundHalfEven stays in range.
    if (!(std::fabs(d) < 9.2e18)) Raise(msg::kOutOfRange, {FloatText(d), fieldName, "-9.2e18", "9.2e18"});
    n = RoundHalfEven(d);
  } else if (v.Is<std::string>()) {
    const std::string text(Trim(v.Get<std::string>()));
    if (text.empty()) return {};
    char* end = nullptr;
    // strtoll reports overflow only through errno and does not clear it on success, so an old
    // error must be reset first.
    errno = 0;
    n = std::strtoll(text.c_str(), &end, 10);
    // The end check refuses text that is only partly a number, such as "12a" or "1.5".
    if (errno != 0 || end != text.c_str() + text.size()) Raise(msg::kInvalidInteger, {text, fieldName});
  } else {
    AccessError(type, fieldName);
  }
  int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
  if (type == FieldType::SmallInt) lo = -32768, hi = 32767;
  if (type == FieldType::Integer) lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // 40000 passes for Integer but raises for SmallInt, whose limits are -32768 and 32767.
  if (n < lo || n > hi)
    Raise(msg::kOutOfRange, {std::to_string(n), fieldName, std::to_string(lo), std::to_string(hi)});
  return n;
}

Value Float(FieldType type, const Value& v, std::string_view fieldName) {
  if (v.Is<double>()) return v;
  if (v.Is<int64_t>()) return static_cast<double>(v.Get<int64_t>());
  if (!v.Is<std::string>()) AccessError(type, fieldName);
  std::string text(Trim(v.Get<std::string>()));
  if (text.empty()) return {};
  // Work on a copy so that an error message shows the text as it was given. A comma counts as the
  // decimal point: "1,5" reads as 1.5, while "1,000.5" ends up with two points and is refused.
  std::string c = text;
  for (char& ch : c)
    if (ch == ',') ch = '.';
  // Read with "." whatever the process's numeric locale; a leading "+" is allowed.
  const char* first = c.data() + (c.size() > 1 && c[0] == '+' && c[1] != '-' ? 1 : 0);
  double d = 0;
  const auto [end, ec] = std::from_chars(first, c.data() + c.size(), d);
  // from_chars accepts "inf" and "nan", so the finite check is needed to keep them out.
  if (ec != std::errc() || end != c.data() + c.size() || !std::isfinite(d)) Raise(msg::kInvalidFloat, {text, fieldName});
  return d;
}

Value Boolean(const Value& v, std::string_view fieldName) {
  if (v.Is<bool>()) return v;
  // Any number but 0 is true, yet the text "1" is refused below, where only the words and their
  // first letters count.
  if (v.Is<int64_t>()) return v.Get<int64_t>() != 0;
  if (!v.Is<std::string>()) AccessError(FieldType::Boolean, fieldName);
  const std::string_view text = Trim(v.Get<std::string>());
  if (text.empty()) return {};
  if (EqualsNoCase(text, "True") || EqualsNoCase(text, "T")) return true;
  if (EqualsNoCase(text, "False") || EqualsNoCase(text, "F")) return false;
  Raise(msg::kInvalidBoolean, {text, fieldName});
}

Value DateValue(const Value& v, std::string_view fieldName) {
  // A null Date held in a Value becomes a null Value, so callers have one kind of null to test
  // for.
  if (v.Is<Date>()) return v.Get<Date>().IsNull() ? Value() : v;
  // The time of day is dropped; the opposite conversion in DateTimeValue sets midnight.
  if (v.Is<DateTime>()) return v.Get<DateTime>().IsNull() ? Value() : Value(v.Get<DateTime>().DatePart());
  if (!v.Is<std::string>()) AccessError(FieldType::Date, fieldName);
  const std::string_view text = Trim(v.Get<std::string>());
  if (text.empty()) return {};
  if (auto d = Date::Parse(text)) return *d;
  Raise(msg::kInvalidDate, {text, fieldName});
}

Value DateTimeValue(const Value& v, std::string_view fieldName) {
  if (v.Is<DateTime>()) return v.Get<DateTime>().IsNull() ? Value() : v;
  if (v.Is<Date>()) return v.Get<Date>().IsNull() ? Value() : Value(DateTime(v.Get<Date>(), 0));
  if (!v.Is<std::string>()) AccessError(FieldType::DateTime, fieldName);
  const std::string_view text = Trim(v.Get<std::string>());
  if (text.empty()) return {};
  if (auto d = DateTime::Parse(text)) return *d;
  Raise(msg::kInvalidDate, {text, fieldName});
}

std::string AnyText(const Value& v) {
  if (v.Is<std::string>()) return v.Get<std::string>();
  if (v.Is<int64_t>()) return std::to_string(v.Get<int64_t>());
  if (v.Is<double>()) return FloatText(v.Get<double>());
  if (v.Is<bool>()) return v.Get<bool>() ? "True" : "False";
  if (v.Is<Date>()) return v.Get<Date>().ToText();
  if (v.Is<DateTime>()) return v.Get<DateTime>().ToText();
  return {};
}

}  // namespace

// nearbyint follows the current rounding mode, which by default sends ties to even: 2.5 gives 2
// and 3.5 gives 4. v must fit int64_t, as WholeNumber checks before calling.
int64_t RoundHalfEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

Value ToFieldValue(FieldType type, const Value& v, std::string_view fieldName) {
  // The helpers rely on this test: a null reaching WholeNumber would raise an access error.
  if (v.IsNull()) return v;
  switch (type) {
    // Empty text stays an empty string here instead of turning into null.
    case FieldType::String: return AnyText(v);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: return WholeNumber(type, v, fieldName);
    case FieldType::Float:
    case FieldType::Currency: return Float(type, v, fieldName);
    case FieldType::Boolean: return Boolean(v, fieldName);
    case FieldType::Date: return DateValue(v, fieldName);
    case FieldType::DateTime: return DateTimeValue(v, fieldName);
  }
  return {};
}

std::string DisplayText(const Value& v) { return AnyText(v); }

}  // namespace data
