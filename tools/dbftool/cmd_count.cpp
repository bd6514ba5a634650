// count TABLE [--inexact]: RecordCount, exact unless --inexact.
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"

namespace {

int RunCount(const DbfToolArgs& args, std::ostream& out) {
  auto ds = OpenToolDataSet(args);
  ds->SetExactCount(!args.Has("--inexact"));
  out << ds->RecordCount() << "\n";
  return 0;
}

const bool registered = DbfToolRegister({"count", {"--inexact"}, {}, RunCount});

}  // namespace
