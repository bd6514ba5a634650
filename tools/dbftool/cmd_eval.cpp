// eval TABLE EXPR [--recno N]: compiles EXPR with the table's names, goes to
// record N (default 1) as the engine's GoRecord goes (N one past the last
// record, also on an empty table: at the end, a blank record) and prints the
// value as {"type": "<type name>", "value": v}.

#include "engine/dbf_expr.h"
#include "engine/dbf_handler.h"
#include "framework/data/cp1251.h"
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/json.h"
#include "tools/dbftool/numbers.h"

namespace dbftool {

namespace {

std::string ValueJson(const TdbExpValue& v) {
  if (IsTextType(v.type)) return JsonString(cp1251::ToUtf8(v.text));
  if (v.type == TdbExpType::Boolean) return v.boolean ? "true" : "false";
  if (IsNumericType(v.type)) return JsonNumber(v.number);
  return "null";
}

int RunEval(const DbfToolArgs& args, std::ostream& out) {
  const DbfToolOptions& o = args.common;
  const std::string& text = args.Positional(1, "EXPR");
  const std::int32_t recNo = ParseOptionNumber("--recno", args.Value("--recno", "1"), 1);
  // Opened as every subcommand opens its table; the expression then reads the
  // engine's record buffer, as a filter does.
  auto ds = OpenToolDataSet(args);
  DBFObject& table = *ds->Engine();
  TdbExpHandler expr;
  expr.Compile(cp1251::FromUtf8(text), TdbExpOptions{o.ci, !o.noPartial}, &table.ExpressionLink());
  if (!expr.HasTree()) throw EDbfError("Expression is empty");
  // The engine's GoRecord: a number past the end fails with its message,
  // the one just past it (as on an empty table) leaves the cursor at the end
  // and the expression reads a blank record.
  table.GoRecord(recNo);
  if (table.IsEOF()) table.BlankRecord();
  const TdbExpValue& v = expr.Evaluate(reinterpret_cast<const char*>(table.RecordBuffer()));
  out << "{\"type\": " << JsonString(TypeName(v.type)) << ", \"value\": " << ValueJson(v) << "}\n";
  return kToolOk;
}

const bool registered = DbfToolRegister(
    {.name = "eval",
     .arguments = "TABLE EXPR [--recno N]",
     .summary = "the value of a filter-language expression on record N (default 1)",
     .details = "Prints {\"type\": \"Text\"|\"Number\"|\"Date\"|\"Boolean\"|..., \"value\": v}; a date is\n"
                "its day number. Record N is read whatever it holds (also when deleted); N one\n"
                "past the last record evaluates a blank record.",
     .valued = {"--recno"},
     .mostArgs = 2,
     .run = RunEval});

}  // namespace

}  // namespace dbftool
