// The command line of talcards-cli:
//   talcards-cli [--dir DIR] [--codepage dos|win] COMMAND ...
//   orgs | constants
//   export-cards --org NUMBER [--marked]
//   export-credit --org NUMBER --register ID [--again]
//   import FILE | import -
//   list-marked --org NUMBER
//   make-demo DIR
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/settings.h"

namespace cli {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;     // an error; its message on standard error
inline constexpr int kExitDeclined = 3;  // a question answered No, or nothing to list

struct CliOptions {
  std::string dir;                         // empty: the folder of the program file
  std::optional<core::CodePage> codePage;  // overrides the settings file for this run
  std::string command;
  std::string file;                        // import: a file name, or "-" for standard input;
                                           // make-demo: the folder to write
  std::string org;                         // --org
  std::optional<std::int32_t> registerId;  // --register
  bool marked = false;                     // --marked
  bool again = false;                      // --again: answer Yes to "Выгрузить повторно?"
};

// The options of args (without the program name); nullopt with error set to
// a message in Russian when the command line is not one of the forms above.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error);

// The usage text.
std::string Usage();

}  // namespace cli
