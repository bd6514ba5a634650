// Built-in functions of the expression language.
//
// A TdbUDF is one named function. The global functions live in one registry
// sorted by upper-case name; the table functions (RECNO, DELETED, BOF, EOF,
// TYPE, LEN, FIELDNO) in a second one that every table's name registry
// (TdbExpUserLink) shares. A function asks for its arguments by position with
// a required type, so arguments are evaluated only when asked for.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf_expr_value.h"

class TdbExpBaseObject;
struct TdbExpContext;

// The arguments of one call, evaluated on demand.
class TdbExpArgs {
 public:
  TdbExpArgs(const char* function, std::vector<std::unique_ptr<TdbExpBaseObject>>& args,
             const TdbExpContext& context, std::string& store)
      : function_(function), args_(args), context_(context), store_(store) {}

  int Count() const { return static_cast<int>(args_.size()); }
  bool Present(int pos) const { return pos >= 1 && pos <= Count(); }
  // Evaluates argument pos (1-based); an absent one has type Empty. Fails with
  // "%s needed for Argument %d of %s" when required is not Any and the type
  // differs (numeric types count as one).
  const TdbExpValue& Get(int pos, TdbExpType required);
  // Get(pos, Number).number.
  double Number(int pos);
  // Get(pos, Text).text.
  std::string_view Text(int pos);
  // The optional number argument pos, or fallback when it is absent.
  double NumberOr(int pos, double fallback) { return Present(pos) ? Number(pos) : fallback; }
  // A count or position: the number's whole part, clamped to
  // ±kMaxTextLength (no text is longer, so clamping changes no result); 0
  // for a value that is not a number.
  long Count(int pos);
  // The length of a text to make (the whole part; 0 when below 0). Fails with
  // "Argument for %s must be %s" above kMaxTextLength.
  std::size_t Length(int pos);
  static constexpr long kMaxTextLength = 1 << 20;

  // Storage for a text result; valid until the call node is evaluated again.
  std::string& Store() { return store_; }
  const TdbExpContext& Context() const { return context_; }
  const char* FunctionName() const { return function_; }

 private:
  const char* function_;
  std::vector<std::unique_ptr<TdbExpBaseObject>>& args_;
  const TdbExpContext& context_;
  std::string& store_;
  TdbExpValue absent_ = MakeValue(TdbExpType::Empty);
};

class TdbUDF {
 public:
  using Body = void (*)(TdbExpArgs& args, TdbExpValue& result);
  TdbUDF(const char* name, Body body) : name_(name), body_(body) {}

  const char* Name() const { return name_; }
  // Computes the result; a text result points into args.Store().
  void Call(TdbExpArgs& args, TdbExpValue& result) const { body_(args, result); }

 private:
  const char* name_;  // upper case
  Body body_;
};

// A registry of functions sorted by name.
class TdbUDFRegistry {
 public:
  explicit TdbUDFRegistry(std::vector<TdbUDF> functions);
  // The function of that upper-case name, or nullptr.
  const TdbUDF* Find(std::string_view upperName) const;

 private:
  std::vector<TdbUDF> functions_;
};

const TdbUDFRegistry& GlobalFunctions();
const TdbUDFRegistry& TableFunctions();

// The pieces of the global registry, one per family of functions.
void AddTextFunctions(std::vector<TdbUDF>& out);
void AddMathFunctions(std::vector<TdbUDF>& out);
void AddDateFunctions(std::vector<TdbUDF>& out);
void AddValueFunctions(std::vector<TdbUDF>& out);
void AddTableFunctions(std::vector<TdbUDF>& out);

// CTOD of a text: empty (or blank) text gives kEmptyDate; eight digits are
// year, month, day (an impossible date gives 0); other text is read in the
// short date format. Throws EDbfConvertError when it is no date (the message
// shows the text in UTF-8).
double TextToDateValue(std::string_view text);

// Result helpers for function bodies.
inline void SetNumber(TdbExpValue& r, double v) {
  r.type = TdbExpType::Number;
  r.number = v;
}
inline void SetBoolean(TdbExpValue& r, bool v) {
  r.type = TdbExpType::Boolean;
  r.boolean = v;
}
inline void SetDate(TdbExpValue& r, double day) {
  r.type = TdbExpType::Date;
  r.number = day;
}
// The result is args.Store() (the body filled it).
inline void SetStoredText(TdbExpArgs& args, TdbExpValue& r) {
  r.type = TdbExpType::Text;
  r.text = args.Store();
}
