// edit TABLE RECNO FIELD=VALUE... [--hold-ms MS]: the record changed under its
// record lock; with --hold-ms the lock is held ("locked" on stderr) before Post.
#include <chrono>
#include <iostream>
#include <thread>

#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/numbers.h"

namespace dbftool {

namespace {

// Both numbers are parsed before the table is opened, so a bad one is reported before any lock is
// taken. Edit comes after GoToRecord because it works on the current record.
int RunEdit(const DbfToolArgs& args, std::ostream&) {
  const std::int32_t recNo = ParseRecordNumber(args.Positional(1, "RECNO"));
  const std::int32_t holdMs = ParseOptionNumber("--hold-ms", args.Value("--hold-ms", "0"), 0);
  auto ds = OpenToolDataSet(args);
  GoToRecord(*ds, recNo);
  ds->Edit();
  // Assignments start at index 2, after TABLE and RECNO; with none given, the record is still
  // edited and posted.
  for (std::size_t i = 2; i < args.positional.size(); ++i) AssignField(*ds, args.positional[i]);
  // Tests for the option, not for a wait above zero, so --hold-ms 0 still prints "locked". The
  // wait falls between the assignments and Post, while the new values are not yet posted.
  if (args.Has("--hold-ms")) {
    std::cerr << "locked" << std::endl;
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
  }
  ds->Post();
  return kToolOk;
}

const bool registered =
    DbfToolRegister({.name = "edit",
                     .arguments = "TABLE RECNO [FIELD=VALUE ...] [--hold-ms MS]",
                     .summary = "change fields of record RECNO under its record lock",
                     .details = "VALUE as for append. --hold-ms MS: hold the record lock MS milliseconds\n"
                                "before writing, announced by \"locked\" on standard error.",
                     .valued = {"--hold-ms"},
                     .mostArgs = kAnyNumber,
                     .run = RunEdit});

}  // namespace

}  // namespace dbftool
