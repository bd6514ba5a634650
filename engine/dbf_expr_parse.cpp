// The compiler: a tokenizer with two states (operand, operator) that builds a
// flat list of operands and operators, then one reduction pass per level.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/dbf_expr.h"
#include "engine/dbf_expr_errors.h"
#include "framework/data/cp1251.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperAscii(a) == UpperAscii(b);
}

// Position just after the ")" matching the "(" at open, or npos. With
// skipQuoted, texts in quotes, square brackets and braces are passed over.
std::size_t MatchParen(std::string_view t, std::size_t open, bool skipQuoted) {
  int depth = 0;
  for (std::size_t i = open; i < t.size(); ++i) {
    const char c = t[i];
    if (skipQuoted && (c == '\'' || c == '"' || c == '[' || c == '{')) {
      const char close = c == '[' ? ']' : c == '{' ? '}' : c;
      // A parenthesis inside a quoted text must not change the depth, so the scan jumps to its
      // closing character; an unclosed text makes the whole match fail.
      const std::size_t end = t.find(close, i + 1);
      if (end == std::string_view::npos) return std::string_view::npos;
      i = end;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// The comma-separated parts of an argument text at its top level.
std::vector<std::string_view> SplitArguments(std::string_view t) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '\'' || c == '"' || c == '[' || c == '{') {
      const char close = c == '[' ? ']' : c == '{' ? '}' : c;
      const std::size_t end = t.find(close, i + 1);
      i = end == std::string_view::npos ? t.size() : end;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      parts.push_back(t.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last part is added even when empty, so an empty list still gives one part; ReadCall drops
  // it because Compile returns null for it.
  parts.push_back(t.substr(start));
  return parts;
}

// Spelling of an operator as ReadOperator collects it. It gathers the full token first and
// compares for equality, so the order of the entries does not matter and >= is never taken for >.
struct SymbolOp {
  std::string_view text;
  TdbExpOp op;
};
constexpr SymbolOp kSymbolOps[] = {
    {"=", TdbExpOp::Equal},         {"==", TdbExpOp::Equal},       {"<>", TdbExpOp::NotEqual},
    {"!=", TdbExpOp::NotEqual},     {"#", TdbExpOp::NotEqual},     {">", TdbExpOp::Greater},
    {"<", TdbExpOp::Less},          {">=", TdbExpOp::GreaterEqual}, {"=>", TdbExpOp::GreaterEqual},
    {"<=", TdbExpOp::LessEqual},    {"=<", TdbExpOp::LessEqual},   {"$", TdbExpOp::Contains},
    {"+", TdbExpOp::Add},           {"-", TdbExpOp::Subtract},     {"*", TdbExpOp::Multiply},
    {"/", TdbExpOp::Divide},        {"^", TdbExpOp::Power},        {"**", TdbExpOp::Power},
};
// The words stand without their points, as ReadOperator strips them; NOT is absent because
// MatchNot handles it where an operand is expected.
constexpr SymbolOp kWordOps[] = {
    {"AND", TdbExpOp::And},       {"OR", TdbExpOp::Or},   {"EQ", TdbExpOp::Equal},
    {"NE", TdbExpOp::NotEqual},   {"GE", TdbExpOp::GreaterEqual},
    {"LE", TdbExpOp::LessEqual},  {"LT", TdbExpOp::Less}, {"GT", TdbExpOp::Greater},
};

// One element of the flat list: an operand, or an operator still waiting for
// its operands (op != nullptr).
struct Element {
  std::unique_ptr<TdbExpBaseObject> node;
  // Points into the object that node owns, and is cleared by Reduce once the operands are
  // attached.
  TdbExpOperator* op = nullptr;
};

// Turns one expression text into a tree. Compile walks the text and alternates between operand and
// operator, then Reduce joins the flat list by level; parentheses, inner NOTs and arguments come
// back to Compile through Group or ReadCall. One object serves a single text: whole_ is kept for
// error messages, and nesting_ counts across all the nested calls.
class Compiler {
 public:
  Compiler(std::string_view whole, const TdbExpOptions& options, const TdbExpUserLink* link)
      : whole_(whole), link_(link) {
    textOptions_.caseInsensitive = options.caseInsensitive;
    textOptions_.partial = options.partial;
  }

  // Compiles one (sub)expression; nullptr for empty text.
  std::unique_ptr<TdbExpBaseObject> Compile(std::string_view text) {
    struct Nesting {
      int& level;
      explicit Nesting(int& l) : level(l) {
        // The guard object lowers the count again on return and on later exceptions alike; the
        // limit bounds the recursion, and with it the use of the stack.
        if (++level > TdbExpBaseObject::kMaxDepth) ThrowExpression(dbf_expr_msg::kTooDeep);
      }
      ~Nesting() { --level; }
    } nesting(nesting_);
    text = Trim(text);
    std::vector<Element> list;
    std::size_t pos = 0;
    bool operand = true;
    while (true) {
      while (pos < text.size() && IsBlank(text[pos])) ++pos;
      if (pos >= text.size()) break;
      if (operand) {
        // NOT has to be tested before ReadOperand, which would take NOT for a name and .NOT. for a
        // faulty logical literal.
        if (const std::size_t after = MatchNot(text, pos); after != 0) {
          // At the start, NOT becomes an operator of level 6 and the state stays at operand.
          // Further on it is grouped: A .AND. NOT B .OR. C becomes A .AND. ((NOT B) .OR. C), since
          // the inner Compile finds the NOT at its own start.
          if (list.empty()) {
            PushOperator(list, TdbExpOp::Not);
            pos = after;
            continue;
          }
          // NOT takes everything up to the end of the enclosing text.
          list.push_back({Group(text.substr(pos))});
          pos = text.size();
        } else {
          list.push_back({ReadOperand(text, pos)});
        }
        operand = false;
      } else {
        PushOperator(list, ReadOperator(text, pos));
        operand = true;
      }
    }
    // Null tells the caller there was nothing to compile: Group makes it an error, ReadCall leaves
    // the argument out.
    if (list.empty()) return nullptr;
    return Reduce(list);
  }

 private:
  // Messages are UTF-8; the text is in the table's code page.
  [[noreturn]] void SyntaxError() const { ThrowExpression(dbf_expr_msg::kSyntax, {cp1251::ToUtf8(whole_)}); }

  void PushOperator(std::vector<Element>& list, TdbExpOp op) {
    auto node = std::make_unique<TdbExpOperator>(op, textOptions_);
    TdbExpOperator* raw = node.get();
    list.push_back({std::move(node), raw});
  }

  std::unique_ptr<TdbExpBaseObject> Group(std::string_view inner) {
    auto sub = Compile(inner);
    if (!sub) ThrowExpression(dbf_expr_msg::kCannotEvaluate);
    // The container makes a parenthesised part a single operand, so Reduce cannot split it for an
    // operator of a tighter level outside: (2+3)*4 stays a sum times 4.
    return std::make_unique<TdbExpContainer>(std::move(sub));
  }

  // End of a NOT token at pos, or 0 when there is none.
  static std::size_t MatchNot(std::string_view t, std::size_t pos) {
    if (t[pos] == '!') return pos + 1;
    if (EqualsNoCase(t.substr(pos, 5), ".NOT.")) return pos + 5;
    // The next character is checked so that a name such as NOTES stays a name, while NOT( is still
    // a NOT.
    if (EqualsNoCase(t.substr(pos, 3), "NOT") && (pos + 3 == t.size() || !IsNameChar(t[pos + 3])))
      return pos + 3;
    return 0;
  }

  std::unique_ptr<TdbExpBaseObject> ReadOperand(std::string_view t, std::size_t& pos) {
    const char c = t[pos];
    if (c == '(') {
      const std::size_t end = MatchParen(t, pos, false);
      if (end == std::string_view::npos) ThrowExpression(dbf_expr_msg::kNoCloseParen);
      auto node = Group(t.substr(pos + 1, end - pos - 2));
      pos = end;
      return node;
    }
    if (c == '.') return ReadLogical(t, pos);
    if (IsNameStart(c)) return ReadName(t, pos);
    if (c == '\'' || c == '"' || c == '[') {
      // There is no escape: the first closing character ends the text, so one holding ' has to be
      // written in " or square brackets.
      const std::size_t end = t.find(c == '[' ? ']' : c, pos + 1);
      if (end == std::string_view::npos) ThrowExpression(dbf_expr_msg::kNoCloseLiteral, {t.substr(pos, 1)});
      auto node = std::make_unique<TdbExpTextLit>(std::string(t.substr(pos + 1, end - pos - 1)));
      pos = end + 1;
      return node;
    }
    if (c == '{') {
      const std::size_t end = t.find('}', pos + 1);
      if (end == std::string_view::npos) ThrowExpression(dbf_expr_msg::kNoCloseLiteral, {"{"});
      auto node = std::make_unique<TdbExpDateLit>(TextToDateValue(t.substr(pos + 1, end - pos - 1)));
      pos = end + 1;
      return node;
    }
    if (c == '+' || c == '-' || std::isdigit(static_cast<unsigned char>(c))) return ReadNumber(t, pos);
    SyntaxError();
  }

  static std::unique_ptr<TdbExpBaseObject> ReadLogical(std::string_view t, std::size_t& pos) {
    const std::size_t end = t.find('.', pos + 1);
    if (end == std::string_view::npos) ThrowExpression(dbf_expr_msg::kNoClosePeriod);
    const std::string_view word = t.substr(pos, end + 1 - pos);
    pos = end + 1;
    if (EqualsNoCase(word, ".T.")) return std::make_unique<TdbExpBlnLit>(true);
    if (EqualsNoCase(word, ".F.")) return std::make_unique<TdbExpBlnLit>(false);
    ThrowExpression(dbf_expr_msg::kExpectLogical);
  }

  static std::unique_ptr<TdbExpBaseObject> ReadNumber(std::string_view t, std::size_t& pos) {
    const std::size_t start = pos++;
    // Digits and points; a point followed by a letter starts a word operator
    // (17.AND.X) and is not part of the number.
    while (pos < t.size() && (std::isdigit(static_cast<unsigned char>(t[pos])) ||
                              (t[pos] == '.' && !(pos + 1 < t.size() && IsNameStart(t[pos + 1])))))
      ++pos;
    std::string_view digits = t.substr(start, pos - start);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // A text that is not one complete number, such as 1.2.3, counts as 0 instead of raising an
    // error.
    if (ec != std::errc() || end != digits.data() + digits.size()) v = 0;
    return std::make_unique<TdbExpNumLit>(v);
  }

  static std::size_t NameEnd(std::string_view t, std::size_t pos) {
    while (pos < t.size() && IsNameChar(t[pos])) ++pos;
    return pos;
  }

  std::unique_ptr<TdbExpBaseObject> ReadName(std::string_view t, std::size_t& pos) {
    std::size_t end = NameEnd(t, pos);
    const std::string_view first = t.substr(pos, end - pos);
    // The parenthesis must follow the name directly; after a blank the name is looked up as a
    // constant or field.
    if (end < t.size() && t[end] == '(') return ReadCall(t, pos, first, end);
    std::string name = UpperAscii(first);
    // T->CITY is tried as T, then as T.CITY, the form of the qualified keys in TdbExpUserLink. The
    // constants TRUE, FALSE and PI come first and so hide fields of the same name.
    while (true) {
      if (name == "TRUE" || name == "FALSE") {
        pos = end;
        return std::make_unique<TdbExpFieldvar>(MakeValue(TdbExpType::Boolean, 0, name == "TRUE"));
      }
      if (name == "PI") {
        pos = end;
        return std::make_unique<TdbExpFieldvar>(MakeValue(TdbExpType::Number, std::numbers::pi));
      }
      if (const TdbExpField* field = link_ ? link_->FindVariable(name) : nullptr) {
        pos = end;
        return std::make_unique<TdbExpFieldvar>(*field);
      }
      // Not found: a point or an arrow continues a table-qualified name.
      std::size_t next = end;
      if (next < t.size() && t[next] == '.') next += 1;
      else if (t.substr(next, 2) == "->") next += 2;
      else ThrowExpression(dbf_expr_msg::kNoFunction, {first});
      const std::size_t partEnd = NameEnd(t, next);
      // An empty part after the point or arrow is refused; this also makes each further round
      // consume text, so the loop ends.
      if (partEnd == next) ThrowExpression(dbf_expr_msg::kNoFunction, {first});
      name += '.';
      name += UpperAscii(t.substr(next, partEnd - next));
      end = partEnd;
    }
  }

  std::unique_ptr<TdbExpBaseObject> ReadCall(std::string_view t, std::size_t& pos,
                                             std::string_view name, std::size_t open) {
    const std::size_t end = MatchParen(t, open, true);
    if (end == std::string_view::npos) ThrowExpression(dbf_expr_msg::kNoCloseParen);
    const std::string upper = UpperAscii(name);
    const TdbUDF* udf = GlobalFunctions().Find(upper);
    // Global functions come first, so a table function of the same name is not reached; without a
    // link the table functions are not searched at all.
    if (!udf && link_) udf = TableFunctions().Find(upper);
    if (!udf) ThrowExpression(dbf_expr_msg::kNoFunction, {name});
    std::vector<std::unique_ptr<TdbExpBaseObject>> args;
    // The substring leaves out both parentheses. Empty parts are dropped, so 1,,2 passes two
    // arguments and the 2 moves to position 2.
    for (std::string_view part : SplitArguments(t.substr(open + 1, end - open - 2)))
      if (auto arg = Compile(part)) args.push_back(std::move(arg));
    pos = end;
    return std::make_unique<TdbExpFunction>(udf, std::move(args));
  }

  TdbExpOp ReadOperator(std::string_view t, std::size_t& pos) const {
    constexpr std::string_view kFirst = "!#$*+-/<=>^";
    // + and - can begin an operator but not continue one, so in QTY=-5 the token is = and the sign
    // stays with the number.
    constexpr std::string_view kFollow = "*<=>";
    std::size_t end = pos;
    if (kFirst.find(t[pos]) != std::string_view::npos) {
      ++end;
      while (end < t.size() && kFollow.find(t[end]) != std::string_view::npos) ++end;
      const std::string_view token = t.substr(pos, end - pos);
      for (const SymbolOp& s : kSymbolOps) {
        // An operator at the very end of the text is refused, so Reduce finds an element after
        // each of these.
        if (s.text == token && end < t.size()) {
          pos = end;
          return s.op;
        }
      }
      SyntaxError();
    }
    const bool pointed = t[pos] == '.';
    std::size_t start = pointed ? pos + 1 : pos;
    end = start;
    while (end < t.size() && std::isalpha(static_cast<unsigned char>(t[end]))) ++end;
    const std::string_view word = t.substr(start, end - start);
    if (pointed) {
      if (end >= t.size() || t[end] != '.') SyntaxError();
      ++end;
    }
    for (const SymbolOp& w : kWordOps) {
      if (!word.empty() && EqualsNoCase(w.text, word) && end < t.size()) {
        pos = end;
        return w.op;
      }
    }
    SyntaxError();
  }

  // One pass per level, left to right: each operator of the level takes the
  // element after it and (except NOT) the element before it.
  static std::unique_ptr<TdbExpBaseObject> Reduce(std::vector<Element>& list) {
    // In 2+3*4, level 3 takes 4 from the list and 3 from out, leaving 2, + and the product; level
    // 4 then joins these. Equal levels group to the left: 2^3^2 is (2^3)^2 = 64.
    for (int level = 2; level <= 8; ++level) {
      std::vector<Element> out;
      out.reserve(list.size());
      for (std::size_t i = 0; i < list.size(); ++i) {
        Element e = std::move(list[i]);
        if (TdbExpOperator* op = e.op; op && op->level() == level) {
          if (i + 1 < list.size()) op->SetRight(std::move(list[++i].node));
          if (op->op() != TdbExpOp::Not && !out.empty()) {
            op->SetLeft(std::move(out.back().node));
            out.pop_back();
          }
          // A long chain such as 1+1+1 grows the tree without nested Compile calls, so the depth
          // has to be checked here too.
          if (op->Depth() > TdbExpBaseObject::kMaxDepth) ThrowExpression(dbf_expr_msg::kTooDeep);
          e.op = nullptr;
        }
        out.push_back(std::move(e));
      }
      list = std::move(out);
    }
    if (list.size() != 1) ThrowExpression(dbf_expr_msg::kCannotEvaluate);
    return std::move(list.front().node);
  }

  std::string_view whole_;
  const TdbExpUserLink* link_;
  TdbTextOptions textOptions_;
  int nesting_ = 0;  // Compile calls in progress (groups, NOT, arguments)
};

}  // namespace

void TdbExpHandler::Compile(std::string_view text, const TdbExpOptions& options,
                            const TdbExpUserLink* link) {
  // Clearing first means that a failed compile leaves the handler empty rather than with the
  // previous tree. link is kept as a plain pointer, so it must stay valid while Evaluate is used.
  Clear();
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty()) return;
  Compiler compiler(trimmed, options, link);
  tree_ = compiler.Compile(trimmed);
  text_ = std::string(text);
  options_ = options;
  link_ = link;
}

void TdbExpHandler::Clear() {
  tree_.reset();
  text_.clear();
  link_ = nullptr;
}

const TdbExpValue& TdbExpHandler::Evaluate(const char* record) {
  // A tree must exist here: blank text compiles to none, so callers have to rule that out before.
  return tree_->Evaluate(TdbExpContext{record, link_});
}

TdbExpType TdbExpHandler::ResultType() const {
  return tree_ ? tree_->LastType() : TdbExpType::Unknown;
}

int TdbExpHandler::LeafCount() const { return tree_ ? tree_->LeafCount() : 0; }
