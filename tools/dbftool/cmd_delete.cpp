// delete TABLE RECNO / recall TABLE RECNO: the record marked deleted or active
// again (recall reaches a deleted record only with --use-deleted).
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/table_open.h"

namespace {

int RunDelete(const DbfToolArgs& args, std::ostream&) {
  auto ds = OpenToolDataSet(args);
  GoToRecord(*ds, ParseRecordNumber(args.Positional(1, "RECNO")));
  ds->Delete();
  return 0;
}

int RunRecall(const DbfToolArgs& args, std::ostream&) {
  auto ds = OpenToolDataSet(args);
  GoToRecord(*ds, ParseRecordNumber(args.Positional(1, "RECNO")));
  ds->RecallRecord();
  return 0;
}

const bool registered =
    DbfToolRegister({"delete", {}, {}, RunDelete}) && DbfToolRegister({"recall", {}, {}, RunRecall});

}  // namespace
