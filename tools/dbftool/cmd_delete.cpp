// delete TABLE RECNO / recall TABLE RECNO: the record marked deleted or active
// again (recall reaches a deleted record only with --use-deleted).
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/numbers.h"

namespace dbftool {

namespace {

// RECNO is parsed before the table is opened, so a malformed number ends the command without
// touching the file. Delete then acts on the record that GoToRecord made current.
int RunDelete(const DbfToolArgs& args, std::ostream&) {
  const std::int32_t recNo = ParseRecordNumber(args.Positional(1, "RECNO"));
  auto ds = OpenToolDataSet(args);
  GoToRecord(*ds, recNo);
  ds->Delete();
  return kToolOk;
}

// The same steps as RunDelete, with the same order: the dataset has to stand on the record before
// RecallRecord is called.
int RunRecall(const DbfToolArgs& args, std::ostream&) {
  const std::int32_t recNo = ParseRecordNumber(args.Positional(1, "RECNO"));
  auto ds = OpenToolDataSet(args);
  GoToRecord(*ds, recNo);
  ds->RecallRecord();
  return kToolOk;
}

// Both subcommands share one constant. The && makes the order matter: recall is registered only
// when registering delete returned true. The two arguments allowed are TABLE and RECNO.
const bool registered = DbfToolRegister({.name = "delete",
                                         .arguments = "TABLE RECNO",
                                         .summary = "mark record RECNO deleted",
                                         .mostArgs = 2,
                                         .run = RunDelete}) &&
                        DbfToolRegister({.name = "recall",
                                         .arguments = "TABLE RECNO --use-deleted",
                                         .summary = "make deleted record RECNO active again",
                                         .mostArgs = 2,
                                         .run = RunRecall});

}  // namespace

}  // namespace dbftool
