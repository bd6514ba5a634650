// append TABLE FIELD=VALUE...: Append, the fields set, Post; prints the new record's number.
#include <filesystem>

#include "engine/dbf_errors.h"
#include "engine/dbf_handler.h"
#include "framework/data/utf8_path.h"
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
  // A failed append leaves the table as it was (the engine takes a written
  // record back), which the message says, so that a retry is known to be safe.
  const std::string file = ds->Engine() ? ds->Engine()->FileName() : std::string();
  std::error_code ec;
  const auto before = std::filesystem::file_size(data::Utf8Path(file), ec);
  try {
    ds->Post();
  } catch (const std::exception& e) {
    const auto after = std::filesystem::file_size(data::Utf8Path(file), ec);
    throw EDbfError(std::string(e.what()) +
                    (before == after ? "; nothing was appended" : "; the table may hold part of the record"));
  }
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
