/*
 * Copies the table files at the top level of a program folder into a new temporary folder and
 * deletes that folder when the owning object goes. The constructor finishes the whole copy under
 * the source folder's import lock, which is released before the constructor returns. Work on the
 * copy therefore doesn't hold up other imports.
 */
#include "tools/talcards-cli/dry_run.h"

#include <QCoreApplication>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/allocation_lock.h"
#include "core/catalog/table_catalog.h"
#include "exchange/exchange_context.h"
#include "exchange/exchange_data.h"
#include "exchange/export_file.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

bool IsTableFile(const fs::path& path) {
  std::string ext = path.extension().string();
  // Lower-casing lets "CARDS.DBF" match as well as "cards.dbf"; the unsigned char parameter keeps
  // tolower defined for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".dbf";
}

// A folder of a new name under the temporary folder.
fs::path NewScratchFolder() {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  for (int attempt = 0; !ec && attempt < 1000; ++attempt) {
    const fs::path dir = base / ("talcards-dry-run-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
                                 std::to_string(attempt));
    // False without an error means the directory already exists, so the next suffix is tried; an
    // error ends the loop and leads to the throw.
    if (fs::create_directory(dir, ec)) return dir;
  }
  throw exchange::ExchangeError("Не удалось создать временную папку для пробного импорта.");
}

}  // namespace

ScratchProgramFolder::ScratchProgramFolder(const std::string& programDir) {
  const fs::path source = exchange::Utf8Path(programDir);
  const fs::path scratch = NewScratchFolder();
  dir_ = exchange::PathText(scratch) + "/";
  try {
    core::AllocationLock lock((source / tables::files::kHeaders).string(), exchange::kImportLockWait,
                              exchange::kImportBusyMessage);
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, ec)) {
      if (!entry.is_regular_file(ec) || !IsTableFile(entry.path())) continue;
      if (!fs::copy_file(entry.path(), scratch / entry.path().filename(), ec) || ec)
        throw exchange::ExchangeError("Не удалось скопировать таблицу " + exchange::PathText(entry.path()) +
                                      " для пробного импорта.");
    }
    // A folder that can't be opened gives an empty iteration with ec set, so it is reported here.
    if (ec) throw exchange::ExchangeError("Не удалось прочитать папку программы " + programDir + ".");
  } catch (...) {
    // The destructor doesn't run when a constructor throws, so a partial copy has to be removed
    // here.
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    throw;
  }
}

ScratchProgramFolder::~ScratchProgramFolder() {
  std::error_code ignored;
  fs::remove_all(exchange::Utf8Path(dir_), ignored);
}

}  // namespace cli
