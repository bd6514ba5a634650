/*
 * Builds empty table files from the catalogue's schemas and puts them where a program folder lacks
 * them. CreateMissingTables takes each file through a check, an exclusive creation and a single
 * write of the image from NewTableImage. The first failure throws, and tables created before it
 * stay in place.
 */
#include "core/new_tables.h"

#include <memory>
#include <stdexcept>

#include "engine/dbf_date.h"
#include "engine/dbf_errors.h"
#include "engine/dbf_layout.h"
#include "engine/dbf_os.h"
#include "framework/data/utf8_path.h"

namespace core {

std::string NewTableImage(const tables::TableSchema& schema) {
  std::vector<dbf_layout::FieldSpec> specs;
  for (const tables::Column& c : schema.columns) specs.push_back({c.name, c.DbfType(), c.width, c.decimals});
  std::string image = dbf_layout::BuildTableImage(dbf_layout::kVersionDb3, specs, dbf_layout::kCodePage1251);
  int year = 0, month = 0, day = 0;
  TdbDBFDate::ToYmd(TdbDBFDate::Today(), year, month, day);
  // Each date part is one byte, so the year keeps its last two digits: 2024 is stored as 24.
  image[dbf_layout::kOffYear] = static_cast<char>(year % 100);  // as the engine writes it
  image[dbf_layout::kOffMonth] = static_cast<char>(month);
  image[dbf_layout::kOffDay] = static_cast<char>(day);
  return image;
}

void CreateMissingTables(const std::filesystem::path& dir) {
  DbfOs& os = DbfOs::Current();
  for (const char* file : {tables::files::kOrgXmlDetails, tables::files::kSentFiles, tables::files::kImports,
                           tables::files::kCreditStatus}) {
    const std::string path = data::PathText(dir / file);
    // Anything already at that name is left alone, whatever its kind.
    if (os.Kind(path) != DbfFileKind::Missing) continue;
    // Created only when absent, so a copy that made it first keeps its file.
    std::unique_ptr<DbfOsFile> out;
    if (const int rc = os.CreateNew(path, out)) {
      if (DbfOsErrorCause(rc) == DbfOsCause::NameTaken) continue;
      throw EDbfError("Не удалось создать таблицу " + path);
    }
    // The result is dereferenced unchecked, so each name in the list above must have a schema in
    // the catalogue.
    const std::string image = NewTableImage(*tables::FindTable(file));
    std::size_t done = 0;
    const int written = out->Write(0, image.data(), image.size(), done);
    const int closed = out->Close();
    // A short write or a failed close also counts as failure. The partial file is removed because
    // the next start would find the name present and skip it.
    if (written || closed || done != image.size()) {
      std::error_code ec;
      std::filesystem::remove(dir / file, ec);
      throw EDbfError("Не удалось создать таблицу " + path);
    }
  }
}

}  // namespace core
