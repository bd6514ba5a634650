#include "tools/gen_tables/table_writer.h"

#include <fstream>
#include <stdexcept>

#include "engine/dbf_date.h"
#include "engine/dbf_layout.h"
#include "engine/dbf_table.h"
#include "framework/data/cp1251.h"
#include "framework/data/utf8_path.h"

namespace tables {
namespace {

std::vector<dbf_layout::FieldSpec> FieldSpecs(const TableSchema& schema) {
  std::vector<dbf_layout::FieldSpec> specs;
  for (const Column& c : schema.columns) specs.push_back({c.name, c.DbfType(), c.width, c.decimals});
  return specs;
}

// A new table's image, dated today as the engine dates the tables it writes.
std::string NewTableImage(const TableSchema& schema) {
  std::string image = dbf_layout::BuildTableImage(dbf_layout::kVersionDb3, FieldSpecs(schema),
                                                  dbf_layout::kCodePage1251);
  int year = 0, month = 0, day = 0;
  TdbDBFDate::ToYmd(TdbDBFDate::Today(), year, month, day);
  image[dbf_layout::kOffYear] = static_cast<char>(year % 100);  // as the engine writes it
  image[dbf_layout::kOffMonth] = static_cast<char>(month);
  image[dbf_layout::kOffDay] = static_cast<char>(day);
  return image;
}

void AppendRows(const std::filesystem::path& path, const TableSchema& schema,
                const std::vector<Row>& rows) {
  DBF_dBaseFld table(data::PathText(path), /*shared=*/false, /*writable=*/true);
  for (const Row& row : rows) {
    if (row.size() != schema.columns.size())
      throw std::runtime_error(data::PathText(path) + ": a row with " + std::to_string(row.size()) + " values for " +
                               std::to_string(schema.columns.size()) + " columns");
    table.BlankRecord();
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Column& c = schema.columns[i];
      if (c.kind == Kind::Text)
        table.PutStringByName(c.name, cp1251::FromUtf8(row[i]));
      else
        table.PutNumberByName(c.name, std::stod(row[i]));
    }
    table.AppendRecord();
  }
  table.FlushFile();
}

}  // namespace

void WriteTable(const std::filesystem::path& dir, const TableSchema& schema,
                const std::vector<Row>& rows) {
  const std::filesystem::path path = dir / schema.file;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << NewTableImage(schema);
    if (!out.flush()) throw std::runtime_error("cannot write " + data::PathText(path));
  }
  if (!rows.empty()) AppendRows(path, schema, rows);
}

void WriteProgramTables(const std::filesystem::path& dir,
                        const std::filesystem::path& countriesJson,
                        const std::filesystem::path& russianNamesMo) {
  std::vector<Dictionary> filled = FixedDictionaries();
  filled.push_back(CountryDictionary(countriesJson, russianNamesMo));
  for (const TableSchema& schema : AllTables()) {
    std::vector<Row> rows;
    for (Dictionary& d : filled)
      if (d.file == schema.file) rows = std::move(d.rows);
    WriteTable(dir, schema, rows);
  }
}

}  // namespace tables
