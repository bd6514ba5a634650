// append TABLE FIELD=VALUE...: Append, the fields set, Post; prints the new record's number.
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"

namespace dbftool {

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
  return kToolOk;
}

const bool registered =
    DbfToolRegister({.name = "append",
                     .arguments = "TABLE [FIELD=VALUE ...]",
                     .summary = "append a record with the fields given; prints its number",
                     .details = "VALUE: text for a character field, a number with \".\" for a numeric one,\n"
                                "YYYY-MM-DD for a date (empty: no date), T or F for a logical field.\n"
                                "A text that code page 1251 cannot hold is refused.",
                     .mostArgs = kAnyNumber,
                     .run = RunAppend});

}  // namespace

}  // namespace dbftool
