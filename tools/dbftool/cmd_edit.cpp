// edit TABLE RECNO FIELD=VALUE... [--hold-ms MS]: the record changed under its
// record lock; with --hold-ms the lock is held ("locked" on stderr) before Post.
#include <chrono>
#include <iostream>
#include <thread>

#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/table_open.h"

namespace {

int RunEdit(const DbfToolArgs& args, std::ostream&) {
  auto ds = OpenToolDataSet(args);
  GoToRecord(*ds, ParseRecordNumber(args.Positional(1, "RECNO")));
  ds->Edit();
  for (std::size_t i = 2; i < args.positional.size(); ++i) AssignField(*ds, args.positional[i]);
  if (args.Has("--hold-ms")) {
    std::cerr << "locked" << std::endl;
    std::this_thread::sleep_for(std::chrono::milliseconds(ParseRecordNumber(args.Value("--hold-ms"))));
  }
  ds->Post();
  return 0;
}

const bool registered = DbfToolRegister({"edit", {}, {"--hold-ms"}, RunEdit});

}  // namespace
