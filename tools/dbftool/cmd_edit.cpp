// edit TABLE RECNO FIELD=VALUE... [--hold-ms MS]: rewrites one record under
// its record lock, on the file layer.
#include <chrono>
#include <iostream>
#include <thread>

#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/table_open.h"

namespace {

int RunEdit(const DbfToolArgs& args, std::ostream&) {
  auto table = OpenFileLayer(args);
  std::int32_t n = ParseRecordNumber(args.Positional(1, "RECNO"));
  GoVisibleRecord(*table, n, args.common.useDeleted);
  if (!table->LockRecord()) throw std::runtime_error("Record is locked by another user");
  table->GoRecord(n);  // the record as it is now that nobody else can change it
  for (std::size_t i = 2; i < args.positional.size(); ++i) {
    auto [field, value] = SplitAssignment(args.positional[i]);
    PutFieldText(*table, field, value);
  }
  if (args.Has("--hold-ms")) {
    std::cerr << "locked" << std::endl;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stol(args.Value("--hold-ms"))));
  }
  table->UpdateRecord(n);
  table->UnlockRange();
  return 0;
}

const bool registered = DbfToolRegister({"edit", {}, {"--hold-ms"}, RunEdit});

}  // namespace
