#include "core/new_tables.h"

#include <cstdio>
#include <stdexcept>

#include "engine/dbf_date.h"
#include "engine/dbf_errors.h"
#include "engine/dbf_layout.h"

namespace core {

std::string NewTableImage(const tables::TableSchema& schema) {
  std::vector<dbf_layout::FieldSpec> specs;
  for (const tables::Column& c : schema.columns) specs.push_back({c.name, c.DbfType(), c.width, c.decimals});
  std::string image = dbf_layout::BuildTableImage(dbf_layout::kVersionDb3, specs, dbf_layout::kCodePage1251);
  int year = 0, month = 0, day = 0;
  TdbDBFDate::ToYmd(TdbDBFDate::Today(), year, month, day);
  image[dbf_layout::kOffYear] = static_cast<char>(year % 100);  // as the engine writes it
  image[dbf_layout::kOffMonth] = static_cast<char>(month);
  image[dbf_layout::kOffDay] = static_cast<char>(day);
  return image;
}

void CreateMissingTables(const std::filesystem::path& dir) {
  for (const char* file : {tables::files::kOrgXmlDetails, tables::files::kSentFiles, tables::files::kImports,
                           tables::files::kCreditStatus}) {
    const std::filesystem::path path = dir / file;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) continue;
    // "x": created only when absent, so a copy that made it first keeps its file.
    std::FILE* out = std::fopen(path.string().c_str(), "wbx");
    if (!out) {
      if (std::filesystem::exists(path, ec)) continue;
      throw EDbfError("Не удалось создать таблицу " + path.string());
    }
    const std::string image = NewTableImage(*tables::FindTable(file));
    const bool written = std::fwrite(image.data(), 1, image.size(), out) == image.size();
    if (std::fclose(out) != 0 || !written) {
      std::filesystem::remove(path, ec);
      throw EDbfError("Не удалось создать таблицу " + path.string());
    }
  }
}

}  // namespace core
