/*
 * Creates a missing table in three steps: its columns come from the catalogue, the empty image
 * goes to a temporary file, and a hard link gives that file its final name. The final name
 * therefore never shows a half-written table.
 */
#include "core/added_tables.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/catalog/table_catalog.h"
#include "core/temp_files.h"
#include "engine/dbf_layout.h"

namespace core {

void EnsureAddedTable(const std::string& programDir, const char* file) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(programDir);
  const fs::path target = dir / file;
  std::error_code ec;
  if (fs::exists(target, ec)) return;
  const tables::TableSchema* schema = tables::FindTable(file);
  if (!schema) throw std::logic_error(std::string("no table ") + file + " in the catalogue");
  std::vector<dbf_layout::FieldSpec> specs;
  for (const tables::Column& c : schema->columns) specs.push_back({c.name, c.DbfType(), c.width, c.decimals});
  // Made in the target's own folder because a hard link cannot cross file systems.
  const fs::path temp = CreateUniqueFile(dir, std::string(file) + ".", ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << dbf_layout::BuildTableImage(dbf_layout::kVersionDb3, specs, dbf_layout::kCodePage1251);
    if (!out.flush()) {
      fs::remove(temp, ec);
      throw std::runtime_error("Не удалось создать таблицу " + programDir + "/" + file);
    }
  }
  fs::create_hard_link(temp, target, ec);  // fails when another copy made it first
  const bool made = !ec || fs::exists(target);
  // Drops only the temporary name; a linked target keeps the data.
  fs::remove(temp, ec);
  if (!made) throw std::runtime_error("Не удалось создать таблицу " + programDir + "/" + file);
}

}  // namespace core
