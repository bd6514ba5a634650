/*
 * Checks the folder first, then each listed table in order, and reports the first one absent. Only
 * existence and file type are tested; no table is opened.
 */
#include "tools/talcards-cli/program_folder_check.h"

#include <filesystem>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "exchange/export_file.h"
#include "tools/common/printable_text.h"

namespace cli {

const std::vector<const char*>& CommandTables() {
  static const std::vector<const char*> files = {
      tables::files::kOrganizations, tables::files::kEmployees,     tables::files::kHeaders,
      tables::files::kRows,          tables::files::kLegacyHeaders, tables::files::kLegacyRows};
  return files;
}

std::optional<std::string> ProgramFolderProblem(const std::string& programDir) {
  namespace fs = std::filesystem;
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  // Used in messages only; the checks below take the unaltered programDir.
  const std::string shown = tools::PrintableText(programDir);
  if (!fs::is_directory(exchange::Utf8Path(programDir), ec)) return "Папка программы не найдена: " + shown;
  for (const char* file : CommandTables()) {
    if (!fs::is_regular_file(exchange::Utf8Path(programDir) / file, ec))
      return "В папке программы " + shown + " нет таблицы " + file +
             " (папку с таблицами создаёт установка программы или talcards-cli make-demo).";
  }
  return std::nullopt;
}

}  // namespace cli
