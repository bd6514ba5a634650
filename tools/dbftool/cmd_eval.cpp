// eval TABLE EXPR [--recno N]: compiles EXPR with the table's names, reads
// record N (default 1; an empty table reads none) and prints the value as
// {"type": "<type name>", "value": v}.
#include <stdexcept>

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
  const std::int32_t count = table.RecordCount();
  if (count > 0 && recNo > count) throw std::runtime_error("Record " + std::to_string(recNo) + " is not in the table");
  if (count > 0) table.GoRecord(recNo);
  const TdbExpValue& v = expr.Evaluate(reinterpret_cast<const char*>(table.RecordBuffer()));
  out << "{\"type\": " << JsonString(TypeName(v.type)) << ", \"value\": " << ValueJson(v) << "}\n";
  return kToolOk;
}

const bool registered = DbfToolRegister(
    {.name = "eval",
     .arguments = "TABLE EXPR [--recno N]",
     .summary = "the value of a filter-language expression on record N (default 1)",
     .details = "Prints {\"type\": \"Text\"|\"Number\"|\"Date\"|\"Boolean\"|..., \"value\": v}; a date is\n"
                "its day number. Record N is read whatever it holds (also when deleted).",
     .valued = {"--recno"},
     .mostArgs = 2,
     .run = RunEval});

}  // namespace

}  // namespace dbftool
