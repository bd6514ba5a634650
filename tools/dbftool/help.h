// The texts of dbftool's --help and --version, on the registered subcommands.
#pragma once

#include <string>

#include "tools/dbftool/dbftool.h"

namespace dbftool {

// The usage, the subcommands with their summaries, the common options, the
// date forms of the filter language and the exit statuses.
std::string GeneralHelp();
// One subcommand's synopsis, summary and details, and the common options' pointer.
std::string CommandHelp(const DbfToolCommand& command);
// "dbftool " and the program's version.
std::string VersionText();

}  // namespace dbftool
