// Functions over values of any type: choice, membership, order, emptiness,
// padding.

#include <cmath>
#include <charconv>

#include "engine/dbf_date.h"
#include "engine/dbf_expr_errors.h"
#include "engine/dbf_expr_text.h"
#include "engine/dbf_func.h"

namespace {

// Order of two values of matching types: numbers by value, texts by
// collation, truth values false < true.
int Order(const TdbExpValue& a, const TdbExpValue& b) {
  // The types of a and b must already match, since only a.type picks the branch; dates fall
  // through to the number comparison. Only the sign of the result has meaning.
  if (IsTextType(a.type)) return CollateTexts(a.text, b.text);
  if (a.type == TdbExpType::Boolean) return int(a.boolean) - int(b.boolean);
  return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

// Both bounds are requested in the type of the tested value, so Order gets matching types. The
// bounds count as inside: Between(5, 5, 9) is true, and a low above high gives false for any
// number.
void Between(TdbExpArgs& a, TdbExpValue& r) {
  const TdbExpValue& x = a.Get(1, TdbExpType::Any);
  const TdbExpValue& low = a.Get(2, x.type);
  const TdbExpValue& high = a.Get(3, x.type);
  SetBoolean(r, Order(low, x) <= 0 && Order(x, high) <= 0);
}

void Iif(TdbExpArgs& a, TdbExpValue& r) {
  const bool condition = a.Get(1, TdbExpType::Boolean).boolean;
  // Only the argument the condition selects is fetched, with any type, so the two branches may
  // differ in type.
  r = a.Get(condition ? 2 : 3, TdbExpType::Any);
}

void Inlist(TdbExpArgs& a, TdbExpValue& r) {
  SetBoolean(r, false);
  // A missing first argument leaves the false set above.
  if (!a.Present(1)) return;
  // Held as a copy because its text view is trimmed below, which must not alter the argument
  // itself.
  TdbExpValue x = a.Get(1, TdbExpType::Any);
  if (IsTextType(x.type)) x.text = TrimRight(x.text);
  for (int i = 2; i <= a.Count(); ++i) {
    const TdbExpValue& v = a.Get(i, TdbExpType::Any);
    // An item of another type is passed over rather than reported. Texts are compared byte for
    // byte, not through the collation that Order would use.
    if (TypesMatch(x.type, v.type) && (IsTextType(x.type) ? x.text == v.text : Order(x, v) == 0)) {
      r.boolean = true;
      return;
    }
  }
}

// sign turns one comparison into both functions: with r = 3 and v = 7, Order gives 1, so Max (sign
// 1) takes 7 and Min (sign -1) keeps 3. On a tie the earlier argument stays.
void Extreme(TdbExpArgs& a, TdbExpValue& r, int sign, const char* name) {
  if (a.Count() == 0) ThrowExpression(dbf_expr_msg::kNoValue, {name});
  r = a.Get(1, TdbExpType::Any);
  const TdbExpType type = r.type;
  for (int i = 2; i <= a.Count(); ++i) {
    const TdbExpValue& v = a.Get(i, TdbExpType::Any);
    if (!TypesMatch(type, v.type)) ThrowExpression(dbf_expr_msg::kSameType, {name});
    if (Order(v, r) * sign > 0) r = v;
  }
  // TypesMatch may accept types that are not identical, so the result goes back to the first
  // argument's type whichever argument won.
  r.type = type;
}

void Max(TdbExpArgs& a, TdbExpValue& r) { Extreme(a, r, 1, "Max()"); }
void Min(TdbExpArgs& a, TdbExpValue& r) { Extreme(a, r, -1, "Min()"); }

void Empty(TdbExpArgs& a, TdbExpValue& r) {
  const TdbExpValue& x = a.Get(1, TdbExpType::Any);
  bool empty = false;
  // Text without any characters also gives npos here and so counts as empty, like text made of
  // blanks.
  if (IsTextType(x.type)) empty = x.text.find_first_not_of(' ') == std::string_view::npos;
  else if (x.type == TdbExpType::Date) empty = IsNoDate(x.number);
  else if (IsNumericType(x.type)) empty = x.number == 0;
  else if (x.type == TdbExpType::Boolean) empty = !x.boolean;
  SetBoolean(r, empty);
}

// Date: 5231808 − date (the empty date unchanged); number: −n; text: every
// code c becomes (256 − c) mod 256; Boolean: not.
void Descend(TdbExpArgs& a, TdbExpValue& r) {
  r = a.Get(1, TdbExpType::Any);
  if (r.type == TdbExpType::Date) {
    // Later dates give smaller numbers: 2450000 becomes 2781808 and 2450001 becomes 2781807.
    if (r.number != kEmptyDate) r.number = 5231808 - r.number;
  } else if (IsNumericType(r.type)) {
    r.number = -r.number;
  } else if (r.type == TdbExpType::Boolean) {
    r.boolean = !r.boolean;
  } else if (IsTextType(r.type)) {
    std::string& s = a.Store();
    s.assign(r.text);
    // Code 65 becomes 191, and a second pass gives 65 again. The remainder matters only for code
    // 0, where 256 has to wrap back to 0. The cast to unsigned keeps codes above 127 from being
    // read as negative.
    for (char& c : s) c = static_cast<char>((256 - static_cast<unsigned char>(c)) % 256);
    r.text = s;
  }
}

// The value as PAD* shows it: texts as they are, numbers in their shortest
// form, dates in the short date format, truth values as T or F.
std::string_view AsText(const TdbExpValue& v, std::string& out) {
  // The result may view the value's own text or out, so both must outlive its use.
  if (IsTextType(v.type)) return v.text;
  if (v.type == TdbExpType::Boolean) return v.boolean ? "T" : "F";
  if (v.type == TdbExpType::Date) {
    out = TdbDBFDate::ToDisplay(DayNumber(v.number).value_or(0));
    return out;
  }
  char buf[64];
  // Up to 15 significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3. Large values switch
  // to an exponent, so 1234567890123456 shows as 1.23456789012346e+15.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.number, std::chars_format::general, 15);
  out.assign(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
  return out;
}

// where: 0 = centre, 1 = value at the left edge, 2 = at the right edge.
void Pad(TdbExpArgs& a, TdbExpValue& r, int where) {
  if (!a.Present(1)) ThrowExpression(dbf_expr_msg::kArgumentType, {"Value", "1", "Pad"});
  // Backs the view x when the value is not text, so it must not change before x is copied into the
  // store.
  thread_local std::string converted;
  const std::string_view x = AsText(a.Get(1, TdbExpType::Any), converted);
  const std::size_t n = a.Length(2);
  char fill = ' ';
  if (a.Present(3)) {
    const TdbExpValue& ch = a.Get(3, TdbExpType::Any);
    if (ch.type != TdbExpType::Text || ch.text.size() != 1) ThrowExpression(dbf_expr_msg::kValueRequired, {"Char"});
    fill = ch.text[0];
  }
  std::string& s = a.Store();
  s.assign(x);
  // A value of n characters or more is kept whole; padding never cuts it.
  if (n > x.size()) {
    const std::size_t extra = n - x.size();
    // When centring, an odd remainder goes to the right: 4 characters in a width of 7 leave 3 to
    // fill, 1 before and 2 after.
    const std::size_t before = where == 2 ? extra : where == 0 ? extra / 2 : 0;
    s.insert(0, before, fill);
    s.append(extra - before, fill);
  }
  SetStoredText(a, r);
}

void Padc(TdbExpArgs& a, TdbExpValue& r) { Pad(a, r, 0); }
void Padr(TdbExpArgs& a, TdbExpValue& r) { Pad(a, r, 1); }
void Padl(TdbExpArgs& a, TdbExpValue& r) { Pad(a, r, 2); }

}  // namespace

void AddValueFunctions(std::vector<TdbUDF>& out) {
  // Appends to the table, leaving entries already in out where they are.
  out.insert(out.end(), {
      {"BETWEEN", Between}, {"DESCEND", Descend}, {"EMPTY", Empty}, {"IIF", Iif},
      {"INLIST", Inlist},   {"MAX", Max},         {"MIN", Min},     {"PADC", Padc},
      {"PADL", Padl},       {"PADR", Padr},
  });
}
