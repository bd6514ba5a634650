// info TABLE: the table's layout as one JSON object.
#include "engine/dbf_handler.h"
#include "framework/data/cp1251.h"
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/json.h"

namespace dbftool {

namespace {

// The object is written piece by piece straight to out, with names and types passed through
// JsonString and the numbers written bare. A table without fields gives an empty array.
int RunInfo(const DbfToolArgs& args, std::ostream& out) {
  auto ds = OpenToolDataSet(args);
  const DBF_dBaseFld& table = *ds->Engine();
  // The cast makes the version print as a number even if its type is a character type, which a
  // stream would write as a raw character.
  out << "{\"version\": " << int(table.Version()) << ", \"records\": " << table.RecordCount()
      << ", \"header_length\": " << table.HeaderLength() << ", \"record_length\": " << table.RecordLength()
      << ", \"fields\": [";
  // Fields are numbered from 1, so the last one is FieldCount() itself, and the comma goes before
  // each field but the first.
  for (int n = 1; n <= table.FieldCount(); ++n) {
    const DbfFieldDesc& f = table.Field(n);
    out << (n > 1 ? ", " : "") << "{\"name\": " << JsonString(cp1251::ToUtf8(f.name))
        << ", \"type\": " << JsonString(cp1251::ToUtf8(std::string(1, f.type))) << ", \"width\": " << f.width
        << ", \"decimals\": " << f.decimals << "}";
  }
  out << "]}\n";
  return kToolOk;
}

const bool registered =
    DbfToolRegister({.name = "info",
                     .arguments = "TABLE",
                     .summary = "the table's layout as one JSON object",
                     .details = "Version byte, record count (from the file's size, deleted records included),\n"
                                "header and record length, and every field's name, type, width and decimals.",
                     .run = RunInfo});

}  // namespace

}  // namespace dbftool
