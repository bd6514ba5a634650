// Writing a new table file of the catalogue, with its rows.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/gen_tables/dictionaries.h"
#include "core/catalog/table_catalog.h"

namespace tables {

// Writes dir/<schema.file> as a new dBase III table in code page 1251 with
// exactly the schema's columns, replacing any file of that name, then appends
// the rows through the table engine (texts converted from UTF-8 to 1251).
// REQUIRES: every row has one value per column; numeric values are decimal text.
// Throws std::runtime_error (or the engine's EDbfError) naming the file.
void WriteTable(const std::filesystem::path& dir, const TableSchema& schema,
                const std::vector<Row>& rows);

// Writes every table of AllTables() into dir: the dictionaries filled (the
// countries from the two files named), all other tables empty.
void WriteProgramTables(const std::filesystem::path& dir,
                        const std::filesystem::path& countriesJson,
                        const std::filesystem::path& russianNamesMo);

}  // namespace tables
