// Evaluation of the tree nodes.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/dbf_date.h"
#include "engine/dbf_expr.h"
#include "engine/dbf_expr_errors.h"
#include "framework/data/cp1251.h"
#include "framework/data/trim.h"

namespace {

// Computes the value of a compiled expression tree for one record. An operator node evaluates its
// children, checks that their types match and picks the boolean, number or text routine by the
// right operand's type; field nodes decode bytes of the record buffer, and function nodes hand
// their argument nodes to TdbExpArgs, which evaluates an argument when the function asks for it. A
// node keeps its result in value_ and returns a reference to it, so a later evaluation of the same
// node overwrites it. SafeType answers ahead of evaluation whether a subtree can raise an error,
// which lets AND and OR skip their right side. Failures leave as exceptions.
[[noreturn]] void NotDefined(const char* what) { ThrowExpression(dbf_expr_msg::kValueRequired, {what}); }

// Contains shares level 5 with the comparisons but yields no order, so it must stay out of
// SetCompare, whose default would turn it into false.
bool IsComparison(TdbExpOp op) { return OperatorLevel(op) == 5 && op != TdbExpOp::Contains; }

// left ^ right: the left operand multiplied by itself int(right) times (by
// squaring, so a huge count costs few steps); a negative count gives the
// reciprocal, a zero count 1.
double Power(double base, double exponent) {
  // The fraction of the exponent is dropped: 2 ^ 2.9 counts 2 and gives 4.
  const double count = std::trunc(exponent);
  double result = 1;
  // Each round handles one binary digit of the count. For 3 ^ 5: n = 5 is odd, result 3, base 9; n
  // = 2 leaves the result, base 81; n = 1 makes it 243. The loop ends early once the result is 0
  // or no longer finite.
  for (double n = std::fabs(count); n >= 1 && result != 0 && std::isfinite(result); n = std::floor(n / 2)) {
    if (std::fmod(n, 2) == 1) result *= base;
    base *= base;
  }
  return count < 0 ? 1 / result : result;
}

// The field's decimal text when it is plain: blanks, an optional sign,
// at most 15 digits with an optional point, blanks. Read exactly (mantissa
// and power of ten are exact doubles, so the quotient is correctly rounded).
// False for any other text.
bool ReadPlainDecimal(std::string_view t, double& out) {
  constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = t.data();
  const char* const end = p + t.size();
  while (p < end && *p == ' ') ++p;
  const bool negative = p < end && *p == '-';
  if (negative || (p < end && *p == '+')) ++p;
  std::int64_t mantissa = 0;
  int digits = 0;
  // -1 means no point seen yet, so a second point ends the loop and the text is refused below.
  int decimals = -1;
  for (; p < end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + (c - '0');
      ++digits;
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      break;
    }
  }
  while (p < end && *p == ' ') ++p;
  // Leftover characters, a blank field or too many digits go back to the caller for the general
  // reading. The digit limit, which counts leading zeros too, also keeps decimals at 15 or less,
  // the last index of kPow10.
  if (p != end || digits == 0 || digits > 15) return false;
  // "-12.50" arrives here with mantissa 1250 and decimals 2: 1250 / 100 = 12.5, then the sign
  // gives -12.5.
  const double v = decimals > 0 ? static_cast<double>(mantissa) / kPow10[decimals] : static_cast<double>(mantissa);
  out = negative ? -v : v;
  return true;
}

}  // namespace

const char* TypeName(TdbExpType type) {
  // Indexed by the numeric value of TdbExpType, so the order here must follow the enum.
  static const char* const kNames[] = {"Unknown", "Empty",    "Any",     "Text", "Number", "Integer",
                                       "Date",    "DateTime", "Boolean", "Memo", "Pointer"};
  const int code = static_cast<int>(type);
  return code >= 0 && code <= 10 ? kNames[code] : "Invalid Value";
}

int OperatorLevel(TdbExpOp op) {
  switch (op) {
    case TdbExpOp::Power: return 2;
    case TdbExpOp::Multiply:
    case TdbExpOp::Divide: return 3;
    case TdbExpOp::Add:
    case TdbExpOp::Subtract: return 4;
    case TdbExpOp::Not: return 6;
    case TdbExpOp::And: return 7;
    case TdbExpOp::Or: return 8;
    // The comparisons and Contains; IsComparison relies on this 5.
    default: return 5;
  }
}

const char* OperatorName(TdbExpOp op) {
  switch (op) {
    case TdbExpOp::Equal: return "=";
    case TdbExpOp::NotEqual: return "#";
    case TdbExpOp::Greater: return ">";
    case TdbExpOp::Less: return "<";
    case TdbExpOp::GreaterEqual: return ">=";
    case TdbExpOp::LessEqual: return "<=";
    case TdbExpOp::Contains: return "in string";
    case TdbExpOp::Add: return "+";
    case TdbExpOp::Subtract: return "-";
    case TdbExpOp::Multiply: return "*";
    case TdbExpOp::Divide: return "/";
    case TdbExpOp::Power: return "^";
    case TdbExpOp::And: return ".AND.";
    case TdbExpOp::Or: return ".OR.";
    case TdbExpOp::Not: return ".NOT.";
  }
  return "?";
}

// Function nodes inherit this, so a call counts as one leaf whatever its arguments hold.
int TdbExpBaseObject::LeafCount() const { return 1; }

// --- operators ---------------------------------------------------------------

int TdbExpOperator::LeafCount() const { return (left_ ? left_->LeafCount() : 0) + (right_ ? right_->LeafCount() : 0); }

std::optional<TdbExpType> TdbExpOperator::SafeType() const {
  // Evaluate throws for a missing operand, so such a node is not safe.
  if (!right_ || (op_ != TdbExpOp::Not && !left_)) return std::nullopt;
  const std::optional<TdbExpType> r = right_->SafeType();
  const std::optional<TdbExpType> l = left_ ? left_->SafeType() : std::nullopt;
  // Both sides must be safe and of exactly the same type. An unsafe left side is an empty optional
  // and differs from r, so it is refused here too.
  if (!r || (left_ && l != r)) return std::nullopt;
  const bool boolean = *r == TdbExpType::Boolean;
  // The types whose values have an order. Truth values are left out: EvaluateBoolean raises an
  // error for > or <.
  const bool ordered = *r == TdbExpType::Text || *r == TdbExpType::Number || *r == TdbExpType::Date;
  switch (op_) {
    case TdbExpOp::Not:
    case TdbExpOp::And:
    case TdbExpOp::Or: return boolean ? std::optional(TdbExpType::Boolean) : std::nullopt;
    case TdbExpOp::Equal:
    case TdbExpOp::NotEqual: return boolean || ordered ? std::optional(TdbExpType::Boolean) : std::nullopt;
    case TdbExpOp::Greater:
    case TdbExpOp::Less:
    case TdbExpOp::GreaterEqual:
    case TdbExpOp::LessEqual: return ordered ? std::optional(TdbExpType::Boolean) : std::nullopt;
    case TdbExpOp::Contains: return *r == TdbExpType::Text ? std::optional(TdbExpType::Boolean) : std::nullopt;
    // Joining two texts with + also lands here, so a right side such as NAME + "x" = "ax" is not
    // skipped by AND or OR.
    default: return std::nullopt;
  }
}

const TdbExpValue& TdbExpOperator::Evaluate(const TdbExpContext& context) {
  if (!right_ || (op_ != TdbExpOp::Not && !left_)) ThrowExpression(dbf_expr_msg::kTargetMissing, {OperatorName(op_)});
  const TdbExpValue* first = nullptr;  // the left side, when evaluated first
  if (op_ == TdbExpOp::And || op_ == TdbExpOp::Or) {
    // Worked out at the first evaluation and kept, because SafeType walks the whole right subtree.
    // Replacing the right child after that would leave the answer stale.
    if (rightSkippable_ < 0) rightSkippable_ = right_->SafeType() == TdbExpType::Boolean ? 1 : 0;
    if (rightSkippable_ == 1) {
      // The right side raises nothing and is a truth value: whichever side
      // goes first, the same errors are raised.
      first = &left_->Evaluate(context);
      // False decides AND and true decides OR. A left side of another type falls through, so that
      // the type check below still raises its error.
      if (first->type == TdbExpType::Boolean && first->boolean == (op_ == TdbExpOp::Or)) {
        value_.type = TdbExpType::Boolean;
        value_.boolean = first->boolean;
        return value_;
      }
    }
  }
  // With the right side evaluated first, its error is the one raised when both sides would fail.
  const TdbExpValue& r = right_->Evaluate(context);
  static const TdbExpValue kNoLeft{};
  // A left side already evaluated above is reused, not evaluated again. NOT has no left side and
  // gets an empty value, which EvaluateBoolean does not read for it.
  const TdbExpValue& l = first ? *first : left_ ? left_->Evaluate(context) : kNoLeft;
  // Must come before the dispatch, which looks at the right type alone.
  if (left_ && !TypesMatch(l.type, r.type)) ThrowExpression(dbf_expr_msg::kSidesDiffer);
  if (r.type == TdbExpType::Boolean) EvaluateBoolean(l, r);
  else if (IsNumericType(r.type)) EvaluateNumber(l, r);
  else if (IsTextType(r.type)) EvaluateText(l, r);
  else NotDefined("assigned");
  return value_;
}

// Turns a three-way result into a truth value by its sign: -1 makes <, <= and # true, 0 makes =,
// <= and >= true.
void TdbExpOperator::SetCompare(int cmp) {
  bool v = false;
  switch (op_) {
    case TdbExpOp::Equal: v = cmp == 0; break;
    case TdbExpOp::NotEqual: v = cmp != 0; break;
    case TdbExpOp::Greater: v = cmp > 0; break;
    case TdbExpOp::Less: v = cmp < 0; break;
    case TdbExpOp::GreaterEqual: v = cmp >= 0; break;
    case TdbExpOp::LessEqual: v = cmp <= 0; break;
    default: break;
  }
  value_.type = TdbExpType::Boolean;
  value_.boolean = v;
}

void TdbExpOperator::EvaluateBoolean(const TdbExpValue& l, const TdbExpValue& r) {
  value_.type = TdbExpType::Boolean;
  switch (op_) {
    case TdbExpOp::Equal: value_.boolean = l.boolean == r.boolean; break;
    case TdbExpOp::NotEqual: value_.boolean = l.boolean != r.boolean; break;
    case TdbExpOp::And: value_.boolean = l.boolean && r.boolean; break;
    case TdbExpOp::Or: value_.boolean = l.boolean || r.boolean; break;
    case TdbExpOp::Not: value_.boolean = !r.boolean; break;
    // Arithmetic on truth values reports that a number is required; ordering and Contains get the
    // general message below.
    case TdbExpOp::Add:
    case TdbExpOp::Subtract:
    case TdbExpOp::Multiply:
    case TdbExpOp::Divide:
    case TdbExpOp::Power: NotDefined("number");
    default: NotDefined("assigned");
  }
}

void TdbExpOperator::EvaluateNumber(const TdbExpValue& l, const TdbExpValue& r) {
  if (IsComparison(op_)) {
    const double d = l.number - r.number;
    SetCompare(d > 0 ? 1 : d < 0 ? -1 : 0);
    return;
  }
  double v = 0;
  switch (op_) {
    case TdbExpOp::Add: v = l.number + r.number; break;
    case TdbExpOp::Subtract: v = l.number - r.number; break;
    case TdbExpOp::Multiply: v = l.number * r.number; break;
    case TdbExpOp::Divide:
      // Tested here because floating-point division would yield infinity or NaN without raising
      // anything.
      if (r.number == 0) ThrowExpression(dbf_expr_msg::kDivisionByZero);
      v = l.number / r.number;
      break;
    case TdbExpOp::Power: v = Power(l.number, r.number); break;
    default: NotDefined("assigned");
  }
  // The result takes the right operand's type, so operand order matters where two matching types
  // differ.
  value_.type = r.type;
  value_.number = v;
}

void TdbExpOperator::EvaluateText(const TdbExpValue& l, const TdbExpValue& r) {
  if (IsComparison(op_)) {
    // For = and # SetCompare tests just for zero, so no order is requested.
    const bool needOrder = op_ != TdbExpOp::Equal && op_ != TdbExpOp::NotEqual;
    SetCompare(CompareTexts(l.text, r.text, options_, scratch_, needOrder));
    return;
  }
  switch (op_) {
    case TdbExpOp::Contains:
      value_.type = TdbExpType::Boolean;
      // Looks for the left text inside the right one, byte for byte without consulting options_.
      // An empty left text is found at position 0 and gives true.
      value_.boolean = r.text.find(l.text) != std::string_view::npos;
      return;
    case TdbExpOp::Add:
      text_.assign(l.text);
      text_.append(r.text);
      break;
    case TdbExpOp::Subtract: {
      // The left text's trailing blanks move to the end, so the total length stays the sum of
      // both: "ab  " - "cd" becomes "abcd" and is then padded to 6 characters.
      text_.assign(data::TrimRightBlanks(l.text));
      text_.append(r.text);
      text_.resize(l.text.size() + r.text.size(), ' ');
      break;
    }
    default: NotDefined("assigned");
  }
  value_.type = r.type;
  // Refers to text_, which the node owns, so the result stays valid until this node is evaluated
  // again.
  value_.text = text_;
}

// --- other nodes -------------------------------------------------------------

TdbExpFunction::TdbExpFunction(const TdbUDF* udf, std::vector<std::unique_ptr<TdbExpBaseObject>> args)
    : TdbExpBaseObject(Kind::Function), udf_(udf), args_(std::move(args)) {
  // Arguments are not held in left_ or right_, so Adopt never sees them. Without this loop nested
  // calls would escape the kMaxDepth limit. The pointers must not be null.
  for (const auto& a : args_) depth_ = std::max(depth_, a->Depth() + 1);
}

const TdbExpValue& TdbExpFunction::Evaluate(const TdbExpContext& context) {
  TdbExpArgs args(udf_->Name(), args_, context, store_);
  // Cleared first so that nothing of the previous call's result survives in parts the function
  // does not set.
  value_ = TdbExpValue{};
  udf_->Call(args, value_);
  return value_;
}

TdbExpFieldvar::TdbExpFieldvar(const TdbExpField& field)
    : TdbExpBaseObject(Kind::Fieldvar), isField_(true), field_(field) {}

TdbExpFieldvar::TdbExpFieldvar(const TdbExpValue& constant) : TdbExpBaseObject(Kind::Fieldvar), isField_(false) {
  value_ = constant;
}

const TdbExpValue& TdbExpFieldvar::Evaluate(const TdbExpContext& context) {
  // A constant returns before the record is touched, as there may be no record buffer at all.
  if (!isField_) return value_;
  // A view into the caller's buffer, not a copy: the record must hold at least offset + width
  // bytes, and a text value changes when the buffer does.
  const std::string_view raw(context.record + field_.offset, static_cast<std::size_t>(field_.width));
  switch (field_.type) {
    case 'C':
      value_.type = TdbExpType::Text;
      value_.text = raw;
      break;
    case 'D':
      value_.type = TdbExpType::Date;
      value_.number = TdbDBFDate::Decode8(raw);
      break;
    case 'N':
    case 'F': ReadNumber(context, raw); break;
    case 'L':
      value_.type = TdbExpType::Boolean;
      // The first byte alone decides; a blank, "?" or other letter reads as false. The empty test
      // guards raw[0] for a field of width 0.
      value_.boolean = !raw.empty() && std::string_view("TtYyJj").find(raw[0]) != std::string_view::npos;
      break;
    case 'M':
      // Memo files are not kept by this engine: a memo reads as empty text.
      value_.type = TdbExpType::Text;
      value_.text = {};
      break;
    default: value_.type = TdbExpType::Memo; value_.text = raw;
  }
  return value_;
}

void TdbExpFieldvar::ReadNumber(const TdbExpContext& context, std::string_view raw) {
  // The type test keeps the first read from matching the still empty lastNumberText_ when the
  // field has width 0.
  if (value_.type == TdbExpType::Number && raw == lastNumberText_) return;
  double v = 0;
  if (!ReadPlainDecimal(raw, v)) {
    std::string_view digits = TrimLeft(TrimRight(raw));
    // std::from_chars does not accept a leading plus sign.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The whole text must be consumed: "1.5E3" reads as 1500, while "12A" stops at the A and is
    // refused. A blank field is exempt and counts as 0.
    if (!digits.empty() && (ec != std::errc() || end != digits.data() + digits.size())) {
      const std::string table = context.link ? context.link->TableName() : std::string();
      // Gives, for example, "ORDERS->TOTAL (12A)"; the raw text is converted because the record
      // holds code page 1251 and the message UTF-8.
      const std::string where = table + "->" + field_.name + " (" + cp1251::ToUtf8(TrimLeft(TrimRight(raw))) + ")";
      throw EDbfError(DbfMessage(dbf_msg::kInvalidNumeric, {where}));
    }
    if (digits.empty()) v = 0;
  }
  value_.type = TdbExpType::Number;
  value_.number = v;
  // Stored together with the value and after the throw above, so a failed read leaves the earlier
  // text and number still matching.
  lastNumberText_.assign(raw);
}

TdbExpContainer::TdbExpContainer(std::unique_ptr<TdbExpBaseObject> inner) : TdbExpBaseObject(Kind::Container) {
  // SetRight also counts the depth. The inner node must exist, since the other methods use right_
  // without a test.
  SetRight(std::move(inner));
}

const TdbExpValue& TdbExpContainer::Evaluate(const TdbExpContext& context) {
  // A text in the copied value still refers to the inner node's storage or the record buffer.
  value_ = right_->Evaluate(context);
  return value_;
}

int TdbExpContainer::LeafCount() const { return right_->LeafCount(); }

// These types must agree with what Evaluate sets for the same field type, because AND and OR skip
// the right side on this answer.
std::optional<TdbExpType> TdbExpFieldvar::SafeType() const {
  if (!isField_) return value_.type;
  switch (field_.type) {
    case 'C':
    case 'M': return TdbExpType::Text;
    case 'D': return TdbExpType::Date;
    case 'L': return TdbExpType::Boolean;
    default: return std::nullopt;  // a number read from the field may be no number
  }
}

TdbExpTextLit::TdbExpTextLit(std::string text) : TdbExpLiteral(Kind::TextLit), text_(std::move(text)) {
  value_.type = TdbExpType::Text;
  // Must refer to the member, as the parameter was moved from and ends with the constructor.
  value_.text = text_;
}

TdbExpNumLit::TdbExpNumLit(double v) : TdbExpLiteral(Kind::NumLit) {
  value_.type = TdbExpType::Number;
  value_.number = v;
}

TdbExpDateLit::TdbExpDateLit(double day) : TdbExpLiteral(Kind::DateLit) {
  value_.type = TdbExpType::Date;
  // The day has to be on the scale TdbDBFDate::Decode8 gives for fields, because both are carried
  // as a plain number.
  value_.number = day;
}

TdbExpBlnLit::TdbExpBlnLit(bool v) : TdbExpLiteral(Kind::BlnLit) {
  value_.type = TdbExpType::Boolean;
  value_.boolean = v;
}

// --- function arguments ------------------------------------------------------

const TdbExpValue& TdbExpArgs::Get(int pos, TdbExpType required) {
  // Positions start at 1. The argument is evaluated anew at each request, and a missing one yields
  // absent_, which goes through the same type check.
  const TdbExpValue& v = Present(pos) ? args_[static_cast<std::size_t>(pos - 1)]->Evaluate(context_) : absent_;
  if (required != TdbExpType::Any && !TypesMatch(v.type, required))
    ThrowExpression(dbf_expr_msg::kArgumentType, {TypeName(required), std::to_string(pos), function_});
  return v;
}

double TdbExpArgs::Number(int pos) { return Get(pos, TdbExpType::Number).number; }

std::string_view TdbExpArgs::Text(int pos) { return Get(pos, TdbExpType::Text).text; }

long TdbExpArgs::Count(int pos) {
  // Truncates toward zero: -2.7 gives -2.
  const double n = std::trunc(Number(pos));
  // Clamping lets NaN through, and converting NaN to an integer is undefined.
  if (std::isnan(n)) return 0;
  // Clamped before the cast, since a double outside the range of long has no defined conversion.
  return static_cast<long>(std::clamp(n, -double(kMaxTextLength), double(kMaxTextLength)));
}

std::size_t TdbExpArgs::Length(int pos) {
  const double n = std::trunc(Number(pos));
  // Unlike Count, a value that is too large raises an error here and is not cut to the limit.
  if (n > double(kMaxTextLength))
    ThrowExpression(dbf_expr_msg::kArgumentRange, {function_, "0 to " + std::to_string(kMaxTextLength)});
  // Negative values and NaN both fail the test and give 0; 3.9 was truncated to 3.
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}
