// locate TABLE FIELDS VALUE... [--partial] [--ci]: Locate from the first
// record; prints RecNo, or "not found" on stderr with exit status 2.
#include <iostream>

#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"

namespace {

int RunLocate(const DbfToolArgs& args, std::ostream& out) {
  auto ds = OpenToolDataSet(args);
  const std::vector<std::string> words(args.positional.begin() + 1, args.positional.end());
  if (!LocateWords(*ds, words, {args.common.ci, args.Has("--partial")})) {
    std::cerr << "not found" << std::endl;
    return 2;
  }
  out << ds->RecNo() << "\n";
  return 0;
}

const bool registered = DbfToolRegister({"locate", {"--partial"}, {}, RunLocate});

}  // namespace
