// The command line of talcards-cli:
//   talcards-cli [--dir DIR] [--codepage dos|win] COMMAND ...
//   orgs | constants
//   import FILE | import - [--dry-run] [--again]
//   import-register --org NUMBER FILE [--again]
//   registers --org NUMBER
//   register-status --org NUMBER --register ID
//   export-cards --org NUMBER [--marked]
//   export-credit --org NUMBER --register ID [--again]
//   check-register --org NUMBER --register ID
//   print-register --org NUMBER --register ID --pdf FILE
//   list-marked --org NUMBER
//   mark --org NUMBER (--all | --none | --account ACCOUNT ...)
//   make-demo DIR
//   talcards-cli --help | --version | COMMAND --help
// The commands with their synopses and help texts are listed in CliCommands().
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/settings.h"

namespace cli {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;      // an error; its message on standard error
inline constexpr int kExitDeclined = 3;   // a question answered No, nothing to list, rows not credited
inline constexpr int kExitFindings = 3;   // check-register: problems found
inline constexpr int kExitLinesLeft = 4;  // import: done, but lines of the file were left out

struct CliOptions {
  std::string dir;                         // empty: the folder of the program file
  std::optional<core::CodePage> codePage;  // overrides the settings file for this run
  std::string command;                     // empty with help or version
  bool help = false;                       // --help / -h: the help of the command, or the general one
  bool version = false;                    // --version
  std::string file;                        // import: a file name, or "-" for standard input;
                                           // make-demo: the folder to write
  bool dryRun = false;                     // import --dry-run: report, write nothing
  std::string org;                         // --org
  std::optional<std::int32_t> registerId;  // --register
  bool marked = false;                     // --marked
  bool again = false;                      // --again: answer Yes to "Выгрузить повторно?" and
                                           // "Этот файл уже загружен … Загрузить ещё раз?"
  std::string pdf;                         // print-register --pdf: the file to write
  bool markAll = false;                    // mark --all
  bool markNone = false;                   // mark --none
  std::vector<std::string> accounts;       // mark --account, in the order given
};

struct CliCommand {
  std::string name;
  std::string synopsis;           // after the name, e.g. "--org НОМЕР [--marked]"
  std::string summary;            // one line for the list of commands
  std::string details;            // further lines of its help; may be empty
  std::set<std::string> options;  // the options it takes besides --dir and --codepage
  std::string argument;           // the name of its one positional argument; empty: none
};

// Every command, in the order the help lists them.
const std::vector<CliCommand>& CliCommands();
// The command of that name, or nullptr.
const CliCommand* FindCliCommand(const std::string& name);

// The options of args (without the program name); nullopt with error set to
// a message in Russian (foreign bytes shown escaped) when the command line is
// not one of the forms above. --help and --version win over everything else
// that can be read.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error);

// The short usage line printed after an error.
std::string Usage();

}  // namespace cli
