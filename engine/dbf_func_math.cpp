// Number functions: arithmetic, trigonometry, annuities and number text.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/dbf_expr_errors.h"
#include "engine/dbf_expr_text.h"
#include "engine/dbf_func.h"

namespace {

[[noreturn]] void RangeError(const char* what, const char* allowed) {
  ThrowExpression(dbf_expr_msg::kArgumentRange, {what, allowed});
}

#define DBF_UNARY(NAME, EXPR)                                             \
  void NAME(TdbExpArgs& a, TdbExpValue& r) {                              \
    const double n = a.Number(1);                                         \
    SetNumber(r, EXPR);                                                   \
  }
DBF_UNARY(Abs, std::fabs(n))
DBF_UNARY(Atan, std::atan(n))
DBF_UNARY(Ceiling, std::ceil(n))
DBF_UNARY(Cos, std::cos(n))
DBF_UNARY(Dtor, n * std::numbers::pi / 180)
DBF_UNARY(Floor, std::floor(n))
DBF_UNARY(Int, std::trunc(n))
DBF_UNARY(Rtod, n * 180 / std::numbers::pi)
DBF_UNARY(Sin, std::sin(n))
DBF_UNARY(Tan, std::tan(n))
#undef DBF_UNARY

void Acos(TdbExpArgs& a, TdbExpValue& r) {
  const double n = a.Number(1);
  if (std::fabs(n) > 1) RangeError("ACOS", "-1 to +1");
  SetNumber(r, std::acos(n));
}

void Asin(TdbExpArgs& a, TdbExpValue& r) {
  const double n = a.Number(1);
  if (std::fabs(n) > 1) RangeError("ASIN", "-1 to +1");
  SetNumber(r, std::asin(n));
}

void Atn2(TdbExpArgs& a, TdbExpValue& r) {
  const double y = a.Number(1);
  SetNumber(r, std::atan2(y, a.Number(2)));
}

void Log(TdbExpArgs& a, TdbExpValue& r) {
  const double n = a.Number(1);
  if (n <= 0) RangeError("LOG", "> 0");
  SetNumber(r, std::log(n));
}

void Log10(TdbExpArgs& a, TdbExpValue& r) {
  const double n = a.Number(1);
  if (n <= 0) RangeError("LOG10", "> 0");
  SetNumber(r, std::log10(n));
}

void Mod(TdbExpArgs& a, TdbExpValue& r) {
  const double x = std::trunc(a.Number(1));
  const double y = std::trunc(a.Number(2));
  if (y == 0) throw EDbfExpression(dbf_expr_msg::kDivisionByZero);
  SetNumber(r, std::fmod(x, y));
}

void Pi(TdbExpArgs&, TdbExpValue& r) { SetNumber(r, std::numbers::pi); }

// Half away from zero at the given decimal places (negative places round to
// tens, hundreds, ...). A value a hair below the half because of binary
// representation (2.675) still rounds up, as it reads in decimal. A number
// with no fraction at that scale is returned as it is; zero has no sign.
double RoundHalfAway(double n, double places) {
  const double scale = std::pow(10.0, places);
  const double scaled = n * scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 0x1p52 || scale == 0) return n;
  const double whole = std::trunc(scaled);
  const double frac = std::fabs(scaled - whole);
  const double result = frac + 1e-9 * std::max(1.0, std::fabs(scaled)) >= 0.5
                            ? whole + std::copysign(1.0, scaled)
                            : whole;
  return result / scale + 0.0;
}

void Round(TdbExpArgs& a, TdbExpValue& r) {
  const double n = a.Number(1);
  SetNumber(r, RoundHalfAway(n, a.Present(2) ? std::trunc(a.Number(2)) : 0));
}

// Annuity timing argument: 0 = payments at the period end, 1 = at the start.
double Timing(TdbExpArgs& a, int pos, const char* what) {
  const double t = a.Present(pos) ? a.Number(pos) : 0;
  if (t != 0 && t != 1) RangeError(what, "0 or 1");
  return t;
}

// FV(payment, rate, periods [, present [, timing]]): the value after the
// periods of the payments and of the present sum, both compounded.
void Fv(TdbExpArgs& a, TdbExpValue& r) {
  const double payment = a.Number(1);
  const double rate = a.Number(2);
  const double periods = a.Number(3);
  const double present = a.NumberOr(4, 0);
  const double timing = Timing(a, 5, "FV PaymentTime");
  const double growth = std::pow(1 + rate, periods);
  const double annuity = rate == 0 ? periods : (growth - 1) / rate * (1 + rate * timing);
  SetNumber(r, std::fabs(payment * annuity + present * growth));
}

// PV(payment, rate, periods [, future [, timing]]): the value now of the
// payments and of the future sum, both discounted.
void Pv(TdbExpArgs& a, TdbExpValue& r) {
  const double payment = a.Number(1);
  const double rate = a.Number(2);
  const double periods = a.Number(3);
  const double future = a.NumberOr(4, 0);
  const double timing = Timing(a, 5, "PV PaymentTime");
  const double growth = std::pow(1 + rate, periods);
  const double annuity = rate == 0 ? periods : (1 - 1 / growth) / rate * (1 + rate * timing);
  SetNumber(r, std::fabs(payment * annuity + future / growth));
}

// The number right-aligned in width characters with decimals places (rounded
// as ROUND does); width asterisks when it does not fit or is not finite.
void FormatNumber(TdbExpArgs& a, bool zeros) {
  const double number = a.Number(1);
  const std::size_t width = a.Present(2) ? a.Length(2) : 10;
  const int decimals = a.Present(3) ? static_cast<int>(std::clamp(a.Count(3), 0L, 100L)) : 0;
  const double n = RoundHalfAway(number, decimals);
  std::string& s = a.Store();
  s.clear();
  if (width == 0) return;
  // "." whatever the process's locale; no text longer than the width is kept.
  char digits[512];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n, std::chars_format::fixed, decimals);
  const std::size_t len = ec == std::errc() && std::isfinite(n) ? static_cast<std::size_t>(end - digits) : width + 1;
  if (len > width) {
    s.assign(width, '*');
    return;
  }
  s.assign(width - len, zeros ? '0' : ' ');
  s.append(digits, len);
}

void Str(TdbExpArgs& a, TdbExpValue& r) {
  FormatNumber(a, false);
  SetStoredText(a, r);
}

void Strzero(TdbExpArgs& a, TdbExpValue& r) {
  FormatNumber(a, true);
  SetStoredText(a, r);
}

// The text as a number; "," is taken as the decimal point as well as ".".
// Empty or unreadable text is 0.
void Val(TdbExpArgs& a, TdbExpValue& r) {
  std::string digits(TrimLeft(TrimRight(a.Text(1))));
  for (char& c : digits)
    if (c == ',') c = '.';
  std::string_view v = digits;
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  double n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  SetNumber(r, ec == std::errc() && end == v.data() + v.size() ? n : 0);
}

}  // namespace

void AddMathFunctions(std::vector<TdbUDF>& out) {
  out.insert(out.end(), {
      {"ABS", Abs},     {"ACOS", Acos},   {"ASIN", Asin},   {"ATAN", Atan},       {"ATN2", Atn2},
      {"CEILING", Ceiling}, {"COS", Cos}, {"DTOR", Dtor},   {"FLOOR", Floor},     {"FV", Fv},
      {"INT", Int},     {"LOG", Log},     {"LOG10", Log10}, {"MOD", Mod},         {"PI", Pi},
      {"PV", Pv},       {"ROUND", Round}, {"RTOD", Rtod},   {"SIN", Sin},         {"STR", Str},
      {"STRZERO", Strzero}, {"TAN", Tan}, {"VAL", Val},
  });
}
