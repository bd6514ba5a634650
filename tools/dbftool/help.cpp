#include "tools/dbftool/help.h"

#include <algorithm>

#include "build_constants.h"

namespace dbftool {

namespace {

constexpr const char* kUsage =
    "Usage: dbftool SUBCOMMAND TABLE [ARGUMENTS] [OPTIONS]\n"
    "       dbftool SUBCOMMAND --help | dbftool --help | dbftool --version\n";

constexpr const char* kCommonOptions =
    "Common options (every subcommand):\n"
    "  --filter EXPR       only the records for which EXPR (filter language) is true\n"
    "  --ci                texts compared without letter case (filter, locate)\n"
    "  --no-partial        in the filter, a text that begins or ends with * is no pattern\n"
    "  --use-deleted       deleted records are visible too\n"
    "  --exclusive         open the table exclusively (default: shared)\n"
    "  --read-only         open the table read-only\n"
    "  --auto-flush        flush the file after every write\n"
    "  --user-id N         the user number of this copy's locks\n"
    "  --lock-protocol P   default | db4 | clip | fox\n"
    "  --date-format FMT   the short date format, e.g. mm/dd/yyyy (default dd.mm.yyyy)\n";

constexpr const char* kDates =
    "Dates in the filter language:\n"
    "  {20240131}          eight digits: year, month, day\n"
    "  {31.01.2024}        a text in the short date format (--date-format)\n"
    "  CTOD('31.01.2024')  the same conversion as a function; CTOD('') is no date\n"
    "  DTOS(DAY)           a date as its eight digits, for comparing with text\n"
    "  e.g. --filter \"DAY >= {20240101} .and. NAME = 'Ив*'\"\n";

constexpr const char* kExitStatuses =
    "Exit statuses: 0 done; 1 an error (its message on one line of standard error);\n"
    "2 locate found no record.\n";

}  // namespace

std::string GeneralHelp() {
  std::string text = std::string(kUsage) +
                     "\nThe table engine's tool: one DBF table read and written through the\n"
                     "application's dataset, shared with other programs as the application\n"
                     "shares it. TABLE is a path; \".dbf\" may be left out. Output is UTF-8.\n"
                     "\nSubcommands:\n";
  std::size_t width = 0;
  for (const auto& [name, command] : DbfToolCommands()) width = std::max(width, name.size());
  for (const auto& [name, command] : DbfToolCommands())
    text += "  " + name + std::string(width - name.size() + 2, ' ') + command.summary + "\n";
  return text + "\n" + kCommonOptions + "\n" + kDates + "\n" + kExitStatuses;
}

std::string CommandHelp(const DbfToolCommand& command) {
  std::string text = "Usage: dbftool " + command.name + " " + command.arguments + " [OPTIONS]\n\n" + command.name +
                     ": " + command.summary + ".\n";
  if (!command.details.empty()) text += command.details + "\n";
  return text + "\n" + kCommonOptions + "\n" + kExitStatuses;
}

std::string VersionText() { return std::string("dbftool ") + build::kVersion + "\n"; }

}  // namespace dbftool
