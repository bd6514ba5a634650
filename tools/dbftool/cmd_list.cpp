// list TABLE [--raw] [--csv]: Open, First, one line per visible record until
// Eof: JSON by default, CSV with a header row with --csv.
#include "tools/dbftool/csv.h"
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"

namespace {

int RunList(const DbfToolArgs& args, std::ostream& out) {
  auto ds = OpenToolDataSet(args);
  const bool raw = args.Has("--raw");
  if (args.Has("--csv")) {
    out << CsvRecord(RecordFieldNames(*ds, raw));
    for (ds->First(); !ds->Eof(); ds->Next()) out << CsvRecord(RecordTexts(*ds, raw));
    return kToolOk;
  }
  for (ds->First(); !ds->Eof(); ds->Next()) out << RecordJson(*ds, raw) << "\n";
  return kToolOk;
}

const bool registered = DbfToolRegister({
    .name = "list",
    .arguments = "TABLE [--raw] [--csv]",
    .summary = "every visible record, one JSON line each (or CSV)",
    .details = "A line: {\"recno\": N, \"deleted\": false, \"values\": {\"FIELD\": value, ...}};\n"
               "texts and dates (YYYY-MM-DD) quoted, numbers bare, no value as null.\n"
               "--raw: every field's bytes as the file holds them, blanks kept.\n"
               "--csv: CSV in UTF-8 for spreadsheets: a header row of the field names, then\n"
               "one row per record (CR LF, RFC 4180 quoting); no value is an empty field.",
    .flags = {"--raw", "--csv"},
    .run = RunList});

}  // namespace
