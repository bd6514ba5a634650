// delete TABLE RECNO / recall TABLE RECNO, on the file layer.
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/table_open.h"

namespace {

int RunDelete(const DbfToolArgs& args, std::ostream&) {
  auto table = OpenFileLayer(args);
  GoVisibleRecord(*table, ParseRecordNumber(args.Positional(1, "RECNO")), args.common.useDeleted);
  table->DeleteRecord();
  return 0;
}

int RunRecall(const DbfToolArgs& args, std::ostream&) {
  auto table = OpenFileLayer(args);
  GoVisibleRecord(*table, ParseRecordNumber(args.Positional(1, "RECNO")), args.common.useDeleted);
  table->RecallRecord();
  return 0;
}

const bool registered =
    DbfToolRegister({"delete", {}, {}, RunDelete}) && DbfToolRegister({"recall", {}, {}, RunRecall});

}  // namespace
