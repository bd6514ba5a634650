// The tables added to the program folder after its first layout
// (ps_imports.dbf, vd_status.dbf): a folder laid out by an earlier version
// lacks them, so each is made, empty, where it is missing when first needed.
// An existing file is never replaced or changed here, since earlier copies of
// the program may share the folder.
#pragma once

#include <string>

namespace core {

// Makes programDir/file as an empty table with the catalogue's columns
// unless a file of that name exists. Copies making it at once make it once:
// the table is written under a temporary name and linked to its own, which
// fails when another copy was first. REQUIRES: file is in the catalogue.
// Throws std::runtime_error naming the file when it cannot be written.
void EnsureAddedTable(const std::string& programDir, const char* file);

}  // namespace core
