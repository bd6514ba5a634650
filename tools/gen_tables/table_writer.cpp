/*
 * Creates each table in two steps: an empty image goes out through a plain file stream, then the
 * rows are appended through the table engine. WriteProgramTables pairs dictionaries with schemas
 * by file name and calls WriteTable for each schema, which turns to AppendRows only when there are
 * rows. Values are matched to columns by position.
 */
#include "tools/gen_tables/table_writer.h"

#include <fstream>
#include <stdexcept>

#include "core/new_tables.h"
#include "engine/dbf_table.h"
#include "framework/data/cp1251.h"
#include "framework/data/utf8_path.h"

namespace tables {
namespace {

void AppendRows(const std::filesystem::path& path, const TableSchema& schema,
                const std::vector<Row>& rows) {
  DBF_dBaseFld table(data::PathText(path), /*shared=*/false, /*writable=*/true);
  for (const Row& row : rows) {
    // The loop below indexes schema.columns by position in the row, so a longer row would read
    // past the end of the columns.
    if (row.size() != schema.columns.size())
      throw std::runtime_error(data::PathText(path) + ": a row with " + std::to_string(row.size()) + " values for " +
                               std::to_string(schema.columns.size()) + " columns");
    table.BlankRecord();
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Column& c = schema.columns[i];
      if (c.kind == Kind::Text) table.PutStringByName(c.name, cp1251::FromUtf8(row[i]));
      else table.PutNumberByName(c.name, std::stod(row[i]));
    }
    table.AppendRecord();
  }
  table.FlushFile();
}

}  // namespace

void WriteTable(const std::filesystem::path& dir, const TableSchema& schema, const std::vector<Row>& rows) {
  const std::filesystem::path path = dir / schema.file;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << core::NewTableImage(schema);
    // The flush reports a failed open or write here; an error first met in the stream's destructor
    // would be lost.
    if (!out.flush()) throw std::runtime_error("cannot write " + data::PathText(path));
  }
  if (!rows.empty()) AppendRows(path, schema, rows);
}

void WriteProgramTables(const std::filesystem::path& dir, const std::filesystem::path& countriesJson,
                        const std::filesystem::path& russianNamesMo) {
  std::vector<Dictionary> filled = FixedDictionaries();
  // Built before the first table is written, so an unreadable country file throws while the files
  // in dir are still untouched.
  filled.push_back(CountryDictionary(countriesJson, russianNamesMo));
  for (const TableSchema& schema : AllTables()) {
    std::vector<Row> rows;
    for (Dictionary& d : filled)
      if (d.file == schema.file) rows = std::move(d.rows);
    WriteTable(dir, schema, rows);
  }
}

}  // namespace tables
