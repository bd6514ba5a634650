// eval TABLE EXPR [--recno N]: compiles EXPR with the table's names, reads
// record N (default 1; an empty table reads none) and prints the value as
// {"type": "<type name>", "value": v}.
#include "engine/dbf_expr.h"
#include "engine/dbf_handler.h"
#include "framework/data/cp1251.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/json.h"
#include "tools/dbftool/table_open.h"

namespace {

std::string ValueJson(const TdbExpValue& v) {
  if (IsTextType(v.type)) return JsonString(cp1251::ToUtf8(v.text));
  if (v.type == TdbExpType::Boolean) return v.boolean ? "true" : "false";
  if (IsNumericType(v.type)) return JsonNumber(v.number);
  return "null";
}

int RunEval(const DbfToolArgs& args, std::ostream& out) {
  const DbfToolOptions& o = args.common;
  DBF_dBHandler table(args.Positional(0, "TABLE"), !o.exclusive, !o.readOnly);
  table.SetAcceptDeleted(o.useDeleted);
  TdbExpHandler expr;
  expr.Compile(cp1251::FromUtf8(args.Positional(1, "EXPR")), TdbExpOptions{o.ci, !o.noPartial},
               &table.ExpressionLink());
  if (!expr.HasTree()) throw EDbfError("Expression is empty");
  const std::int32_t recNo = ParseRecordNumber(args.Value("--recno", "1"));
  if (table.RecordCount() > 0) table.GoRecord(recNo);
  const TdbExpValue& v = expr.Evaluate(reinterpret_cast<const char*>(table.RecordBuffer()));
  out << "{\"type\": " << JsonString(TypeName(v.type)) << ", \"value\": " << ValueJson(v) << "}\n";
  return 0;
}

const bool registered = DbfToolRegister({"eval", {}, {"--recno"}, RunEval});

}  // namespace
