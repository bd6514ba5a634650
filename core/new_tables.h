// New, empty table files of the catalogue: the image the table generator
// writes, and the start-up's creation of the tables a folder made by an
// earlier version lacks.
#pragma once

#include <filesystem>
#include <string>

#include "core/catalog/table_catalog.h"

namespace core {

// The bytes of an empty dBase III table in code page 1251 with exactly the
// schema's columns, dated today as the engine dates the tables it writes.
std::string NewTableImage(const tables::TableSchema& schema);

// The tables that a program folder of an earlier version may lack and that
// the start-up creates empty: ps_options_xml.dbf, ps_sent.dbf, ps_imports.dbf
// and vd_status.dbf. Every
// other table is made only by the installation.
// Creates each of them in dir that is missing; an existing file is never
// touched. Another copy creating the same file at the same moment is no
// error. Throws EDbfError naming the file when one cannot be made.
void CreateMissingTables(const std::filesystem::path& dir);

}  // namespace core
