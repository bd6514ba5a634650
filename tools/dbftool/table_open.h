// Opening TABLE on the file layer with the common options, and the
// FIELD=VALUE arguments of the writing subcommands.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/dbf_table.h"
#include "tools/dbftool/dbftool.h"

// Opens positional[0]: shared unless --exclusive, writable unless --read-only,
// with --auto-flush, --user-id, --lock-protocol and --use-deleted applied.
std::unique_ptr<DBF_dBaseFld> OpenFileLayer(const DbfToolArgs& args);
// Splits "FIELD=VALUE" at the first "="; throws when there is none.
std::pair<std::string, std::string> SplitAssignment(const std::string& argument);
// Sets field `name` from a command-line value (UTF-8): texts as given;
// numbers as decimal text with "."; dates as YYYY-MM-DD (empty: no date);
// logicals as T or F.
void PutFieldText(DBF_dBaseFld& table, const std::string& name, const std::string& utf8);
// The RECNO argument as a number; throws when it is none.
std::int32_t ParseRecordNumber(const std::string& text);
// Moves to record n and checks that it was reached and is visible under the
// deletion rule; throws a message naming n otherwise.
void GoVisibleRecord(DBF_dBaseFld& table, std::int32_t n, bool useDeleted);
