// append TABLE FIELD=VALUE...: a new record on the file layer; prints its number.
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/table_open.h"

namespace {

int RunAppend(const DbfToolArgs& args, std::ostream& out) {
  auto table = OpenFileLayer(args);
  table->BlankRecord();
  for (std::size_t i = 1; i < args.positional.size(); ++i) {
    auto [field, value] = SplitAssignment(args.positional[i]);
    PutFieldText(*table, field, value);
  }
  table->AppendRecord();
  out << table->RecNo() << "\n";
  return 0;
}

const bool registered = DbfToolRegister({"append", {}, {}, RunAppend});

}  // namespace
