// count TABLE [--inexact]: RecordCount, exact unless --inexact.
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"

namespace dbftool {

namespace {

int RunCount(const DbfToolArgs& args, std::ostream& out) {
  auto ds = OpenToolDataSet(args);
  // Set before RecordCount, which is to count by this mode; without the flag the count is exact.
  ds->SetExactCount(!args.Has("--inexact"));
  out << ds->RecordCount() << "\n";
  return kToolOk;
}

// Initialising this constant registers the subcommand, so no other code in the file has to call
// RunCount by name.
const bool registered = DbfToolRegister(
    {.name = "count",
     .arguments = "TABLE [--inexact]",
     .summary = "the number of visible records",
     .details = "--inexact: the number of records the file holds, deleted and filtered-out ones included.",
     .flags = {"--inexact"},
     .run = RunCount});

}  // namespace

}  // namespace dbftool
