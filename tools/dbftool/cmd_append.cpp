// append TABLE FIELD=VALUE...: Append, the fields set, Post; prints the new record's number.
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"

namespace {

int RunAppend(const DbfToolArgs& args, std::ostream& out) {
  auto ds = OpenToolDataSet(args);
  // A filter would only choose where Post lands; the new record's number is
  // wanted whether or not the filter selects it.
  ds->SetFiltered(false);
  ds->Append();
  for (std::size_t i = 1; i < args.positional.size(); ++i) AssignField(*ds, args.positional[i]);
  ds->Post();
  out << ds->RecNo() << "\n";
  return 0;
}

const bool registered = DbfToolRegister({"append", {}, {}, RunAppend});

}  // namespace
