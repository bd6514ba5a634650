// The expression compiler and evaluator.
//
// TdbExpHandler compiles a filter text once into a tree of TdbExpBaseObject
// nodes and evaluates it against a record buffer. Nodes own their children;
// each node keeps its last value, so a text it produced stays valid until it
// is evaluated again. Field variables read the record buffer in place through
// the field's offset and width: evaluating allocates nothing on the usual
// paths once scratch buffers have grown.
//
// Operator levels (lower binds tighter; one level groups left to right):
//   2 ^ **   3 * /   4 + -   5 = <> > < >= <= $   6 NOT   7 AND   8 OR
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf_expr_text.h"
#include "engine/dbf_expr_value.h"
#include "engine/dbf_func.h"

// What the table functions ask of the table whose record is evaluated.
class TdbExpTableState {
 public:
  virtual ~TdbExpTableState() = default;
  virtual int CurrentRecNo() const = 0;
  virtual bool AtBOF() const = 0;
  virtual bool AtEOF() const = 0;
};

// One field as the expression language sees it.
struct TdbExpField {
  std::string name;  // as the descriptor holds it
  char type = 'C';
  int number = 0;  // 1-based
  int offset = 0;  // within the record buffer (byte 0 is the deletion flag)
  int width = 0;
  int decimals = 0;
};

// The names of one table: every field under its name and under
// TABLE.FIELD (both upper case), and the table functions.
class TdbExpUserLink {
 public:
  // fileName is the full file name (for messages); tableName the file name
  // without path and extension. state may be null (table functions then see
  // record 0, not at BOF or EOF).
  TdbExpUserLink(std::string fileName, std::string tableName, std::vector<TdbExpField> fields,
                 const TdbExpTableState* state = nullptr);

  // The field registered under this name; only its first 10 characters are
  // used. nullptr when there is none.
  const TdbExpField* FindVariable(std::string_view name) const;
  // The field of this name (case-insensitive), or nullptr.
  const TdbExpField* FindField(std::string_view name) const;

  const std::string& FileName() const { return fileName_; }
  const std::string& TableName() const { return tableName_; }
  const TdbExpTableState* State() const { return state_; }
  void SetState(const TdbExpTableState* state) { state_ = state; }

 private:
  std::string fileName_;
  std::string tableName_;
  std::vector<TdbExpField> fields_;
  std::map<std::string, int, std::less<>> names_;  // upper-case name → index
  const TdbExpTableState* state_;
};

// What an evaluation reads: the record buffer and the table it belongs to.
struct TdbExpContext {
  const char* record = nullptr;
  const TdbExpUserLink* link = nullptr;
};

class TdbExpBaseObject {
 public:
  enum class Kind { Operator, Function, Fieldvar, Container, TextLit, NumLit, DateLit, BlnLit };

  explicit TdbExpBaseObject(Kind kind) : kind_(kind) {}
  virtual ~TdbExpBaseObject() = default;
  TdbExpBaseObject(const TdbExpBaseObject&) = delete;
  TdbExpBaseObject& operator=(const TdbExpBaseObject&) = delete;

  // The node's value for the record; the reference stays valid until the
  // node is evaluated again.
  virtual const TdbExpValue& Evaluate(const TdbExpContext& context) = 0;
  // Fields, variables, literals and function calls below and at this node.
  virtual int LeafCount() const;
  // The type every evaluation of the node gives when none can raise an
  // error, whatever the record holds (texts, dates and truth values of
  // fields, literals, constants and the comparisons and logic over them);
  // nullopt otherwise (numbers read from fields, arithmetic, functions).
  virtual std::optional<TdbExpType> SafeType() const { return std::nullopt; }

  Kind kind() const { return kind_; }
  TdbExpType LastType() const { return value_.type; }
  TdbExpBaseObject* Left() const { return left_.get(); }
  TdbExpBaseObject* Right() const { return right_.get(); }
  void SetLeft(std::unique_ptr<TdbExpBaseObject> n) { Adopt(left_, std::move(n)); }
  void SetRight(std::unique_ptr<TdbExpBaseObject> n) { Adopt(right_, std::move(n)); }
  // Nodes on the longest path down from this one (1 for a leaf). Compiling
  // refuses trees deeper than kMaxDepth, so evaluating and destroying a tree
  // never recurse without bound.
  int Depth() const { return depth_; }
  static constexpr int kMaxDepth = 1000;

 protected:
  void Adopt(std::unique_ptr<TdbExpBaseObject>& slot, std::unique_ptr<TdbExpBaseObject> n) {
    if (n) depth_ = std::max(depth_, n->Depth() + 1);
    slot = std::move(n);
  }

  Kind kind_;
  int depth_ = 1;
  std::unique_ptr<TdbExpBaseObject> left_;
  std::unique_ptr<TdbExpBaseObject> right_;
  TdbExpValue value_;
};

// Operator codes.
enum class TdbExpOp : int {
  Equal = 0x81,
  NotEqual = 0x82,
  Greater = 0x83,
  Less = 0x84,
  GreaterEqual = 0x85,
  LessEqual = 0x86,
  Contains = 0x87,
  Add = 0x89,
  Subtract = 0x8A,
  Multiply = 0x8B,
  Divide = 0x8C,
  Power = 0x8D,
  And = 0x90,
  Or = 0x91,
  Not = 0x92,
};

// The operator's level (2 … 8) and its name in messages.
int OperatorLevel(TdbExpOp op);
const char* OperatorName(TdbExpOp op);

class TdbExpOperator : public TdbExpBaseObject {
 public:
  TdbExpOperator(TdbExpOp op, const TdbTextOptions& options)
      : TdbExpBaseObject(Kind::Operator), op_(op), level_(OperatorLevel(op)), options_(options) {}
  // AND and OR evaluate their left side first and leave the right one out
  // when the left decides and the right is safe (SafeType Boolean), so that
  // no error the right side could raise is skipped; otherwise both sides are
  // evaluated, the right one first.
  const TdbExpValue& Evaluate(const TdbExpContext& context) override;
  int LeafCount() const override;
  std::optional<TdbExpType> SafeType() const override;
  TdbExpOp op() const { return op_; }
  int level() const { return level_; }
  // Whether the parser has given the operator its operands.
  bool reduced = false;

 private:
  void EvaluateBoolean(const TdbExpValue& l, const TdbExpValue& r);
  void EvaluateNumber(const TdbExpValue& l, const TdbExpValue& r);
  void EvaluateText(const TdbExpValue& l, const TdbExpValue& r);
  void SetCompare(int cmp);

  TdbExpOp op_;
  int level_;
  int rightSkippable_ = -1;  // AND / OR: whether the right side may be left out; -1 until known
  TdbTextOptions options_;  // case-insensitive and partial compare; wildcards "*" and "?"
  TdbTextScratch scratch_;
  std::string text_;  // storage of a text result
};

class TdbExpFunction : public TdbExpBaseObject {
 public:
  TdbExpFunction(const TdbUDF* udf, std::vector<std::unique_ptr<TdbExpBaseObject>> args);
  const TdbExpValue& Evaluate(const TdbExpContext& context) override;

 private:
  const TdbUDF* udf_;
  std::vector<std::unique_ptr<TdbExpBaseObject>> args_;
  std::string store_;
};

// A field of the table, or a global variable (a constant).
class TdbExpFieldvar : public TdbExpBaseObject {
 public:
  explicit TdbExpFieldvar(const TdbExpField& field);
  explicit TdbExpFieldvar(const TdbExpValue& constant);
  const TdbExpValue& Evaluate(const TdbExpContext& context) override;
  std::optional<TdbExpType> SafeType() const override;

 private:
  void ReadNumber(const TdbExpContext& context, std::string_view raw);

  bool isField_;
  TdbExpField field_;
  // The text of the number read last: a scan meets runs of equal numbers
  // (rows of one register), which are then not read again.
  std::string lastNumberText_;
};

class TdbExpContainer : public TdbExpBaseObject {
 public:
  explicit TdbExpContainer(std::unique_ptr<TdbExpBaseObject> inner);
  const TdbExpValue& Evaluate(const TdbExpContext& context) override;
  int LeafCount() const override;
  std::optional<TdbExpType> SafeType() const override { return right_->SafeType(); }
};

// A literal: its value is fixed at compile time.
class TdbExpLiteral : public TdbExpBaseObject {
 public:
  using TdbExpBaseObject::TdbExpBaseObject;
  const TdbExpValue& Evaluate(const TdbExpContext&) override { return value_; }
  std::optional<TdbExpType> SafeType() const override { return value_.type; }
};

class TdbExpTextLit : public TdbExpLiteral {
 public:
  explicit TdbExpTextLit(std::string text);

 private:
  std::string text_;
};

class TdbExpNumLit : public TdbExpLiteral {
 public:
  explicit TdbExpNumLit(double v);
};

class TdbExpDateLit : public TdbExpLiteral {
 public:
  explicit TdbExpDateLit(double day);
};

class TdbExpBlnLit : public TdbExpLiteral {
 public:
  explicit TdbExpBlnLit(bool v);
};

struct TdbExpOptions {
  bool caseInsensitive = false;
  bool partial = true;
};

class TdbExpHandler {
 public:
  // Compiles text (leading and trailing blanks removed) with the table's
  // names; an empty text gives no tree. Throws EDbfExpression (and
  // EDbfConvertError for a date literal that is no date). link may be
  // null (then only global names exist); it must outlive the tree.
  void Compile(std::string_view text, const TdbExpOptions& options, const TdbExpUserLink* link);
  // Drops the tree.
  void Clear();
  bool HasTree() const { return tree_ != nullptr; }

  // Evaluates the tree on a record buffer. REQUIRES: HasTree(); record holds
  // a whole record of the linked table (or is null without a link).
  // Throws EDbfExpression or EDbfError, and EDbfConvertError where CTOD
  // meets a text that is no date.
  const TdbExpValue& Evaluate(const char* record);
  // The type of the last evaluation (Unknown before the first).
  TdbExpType ResultType() const;
  // Leaf nodes of the tree (0 without a tree).
  int LeafCount() const;

  const std::string& Text() const { return text_; }
  const TdbExpOptions& Options() const { return options_; }

 private:
  std::unique_ptr<TdbExpBaseObject> tree_;
  std::string text_;
  TdbExpOptions options_;
  const TdbExpUserLink* link_ = nullptr;
};
