// info TABLE: the table's layout as one JSON object.
#include "framework/data/cp1251.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/json.h"
#include "tools/dbftool/table_open.h"

namespace {

int RunInfo(const DbfToolArgs& args, std::ostream& out) {
  auto table = OpenFileLayer(args);
  out << "{\"version\": " << int(table->Version()) << ", \"records\": " << table->RecordCount()
      << ", \"header_length\": " << table->HeaderLength() << ", \"record_length\": " << table->RecordLength()
      << ", \"fields\": [";
  for (int n = 1; n <= table->FieldCount(); ++n) {
    const DbfFieldDesc& f = table->Field(n);
    out << (n > 1 ? ", " : "") << "{\"name\": " << JsonString(cp1251::ToUtf8(f.name)) << ", \"type\": "
        << JsonString(std::string(1, f.type)) << ", \"width\": " << f.width << ", \"decimals\": " << f.decimals
        << "}";
  }
  out << "]}\n";
  return 0;
}

const bool registered = DbfToolRegister({"info", {}, {}, RunInfo});

}  // namespace
