// The texts of talcards-cli's --help and --version (Russian).
#pragma once

#include <string>

#include "tools/talcards-cli/cli_options.h"

namespace cli {

// The usage, every command with its synopsis and summary, the common
// options and the exit statuses.
std::string Help();
// One command's synopsis, summary and details, and the exit statuses.
std::string CommandHelp(const CliCommand& command);
// "talcards-cli " and the program's version.
std::string VersionText();

}  // namespace cli
