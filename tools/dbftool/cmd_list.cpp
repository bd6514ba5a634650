// list TABLE [--raw] [--csv]: Open, First, one line per visible record until
// Eof: JSON by default, CSV with a header row with --csv (see record_lines.h).
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/record_lines.h"

namespace dbftool {

namespace {

// Opens the table and leaves the walk over the records to WriteRecordLines, which gets out itself
// rather than returning a text, so a long listing need not be built up here first.
int RunList(const DbfToolArgs& args, std::ostream& out) {
  auto ds = OpenToolDataSet(args);
  // The two flags are independent: --csv picks the form and --raw how the values are shown, so
  // they can be given together. Without --csv the form is JSON.
  WriteRecordLines(*ds, args.Has("--csv") ? ListForm::Csv : ListForm::Json, args.Has("--raw"), out);
  return kToolOk;
}

// The entry is marked streaming, in keeping with the last lines of its details: output already
// written stays written when a later record fails, so a reader must not take partial output for a
// complete list.
const bool registered =
    DbfToolRegister({.name = "list",
                     .arguments = "TABLE [--raw] [--csv]",
                     .summary = "every visible record, one JSON line each (or CSV)",
                     .details = "A line: {\"recno\": N, \"deleted\": false, \"values\": {\"FIELD\": value, ...}};\n"
                                "texts and dates (YYYY-MM-DD) quoted, numbers bare, no value as null.\n"
                                "--raw: every field's bytes as the file holds them, blanks kept.\n"
                                "--csv: CSV in UTF-8 for spreadsheets: a header row of the field names, then\n"
                                "one row per record (CR LF, RFC 4180 quoting); no value is an empty field.\n"
                                "Lines are written as the records are read: when a record cannot be read,\n"
                                "the lines before it have been written.",
                     .flags = {"--raw", "--csv"},
                     .run = RunList,
                     .streaming = true});

}  // namespace

}  // namespace dbftool
