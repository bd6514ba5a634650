// Opening TABLE on the file layer with the common options, and the RECNO
// argument of the record subcommands.
#pragma once

#include <memory>
#include <string>

#include "engine/dbf_table.h"
#include "tools/dbftool/dbftool.h"

// Opens positional[0]: shared unless --exclusive, writable unless --read-only,
// with --auto-flush, --user-id, --lock-protocol and --use-deleted applied.
std::unique_ptr<DBF_dBaseFld> OpenFileLayer(const DbfToolArgs& args);
// The RECNO argument as a number; throws when it is none.
std::int32_t ParseRecordNumber(const std::string& text);
