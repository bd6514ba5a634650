// locate TABLE FIELDS VALUE... [--partial] [--ci]: Locate from the first
// record; prints RecNo, or "not found" on stderr with exit status 2.
#include <iostream>

#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"

namespace dbftool {

namespace {

int RunLocate(const DbfToolArgs& args, std::ostream& out) {
  auto ds = OpenToolDataSet(args);
  // Drops TABLE and keeps the rest in order: for T "A;B" 1 x the words are "A;B", 1 and x, the
  // field list first and then one value for each field.
  const std::vector<std::string> words(args.positional.begin() + 1, args.positional.end());
  // Letter case comes from the common options, which is why --ci is missing from the flags
  // registered below; --partial belongs to this subcommand.
  if (!LocateWords(*ds, words, {args.common.ci, args.Has("--partial")})) {
    // The message goes to standard error, so standard output holds a record number or nothing.
    std::cerr << "not found" << std::endl;
    return kToolNotFound;
  }
  // Read only after a successful search, when the current record is the one found.
  out << ds->RecNo() << "\n";
  return kToolOk;
}

const bool registered =
    DbfToolRegister({.name = "locate",
                     .arguments = "TABLE FIELDS VALUE ... [--partial] [--ci]",
                     .summary = "the number of the first visible record with the values (exit status 2: none)",
                     .details = "FIELDS: one field or several separated by \";\", with one VALUE each.\n"
                                "A number may have decimals (it is compared as the field would store it);\n"
                                "a date is YYYY-MM-DD, eight digits YYYYMMDD, or in the --date-format.\n"
                                "--partial: the last value is a prefix. --ci: letter case is ignored.",
                     .flags = {"--partial"},
                     .mostArgs = kAnyNumber,
                     .run = RunLocate});

}  // namespace

}  // namespace dbftool
