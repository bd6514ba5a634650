// list TABLE [--raw]: Open, First, one JSON line per visible record until Eof.
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"

namespace {

int RunList(const DbfToolArgs& args, std::ostream& out) {
  auto ds = OpenToolDataSet(args);
  const bool raw = args.Has("--raw");
  for (ds->First(); !ds->Eof(); ds->Next()) out << RecordJson(*ds, raw) << "\n";
  return 0;
}

const bool registered = DbfToolRegister({"list", {"--raw"}, {}, RunList});

}  // namespace
