// talcards-cli make-demo DIR: a ready program folder for a first look.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace cli {

// Writes into target (created when missing) the table files of a first
// installation, the folders TO_BANK and FROM_BANK, the user guide when the
// program folder has one, and the demo contents (demo_data.h) through the
// program's own data side: organizations and employees through the data
// module's tables, registers through registers::RegisterStore.
//
// The dictionaries are copied from programDir, the folder whose tables the
// build's generator wrote, so that the demo has exactly the installation's
// dictionaries; the other tables are written new and empty from the
// catalogue. A target that already holds table files, or a programDir
// without a dictionary, is refused with a message on err and nothing
// written. A failure part-way removes what this run wrote, then
// propagates. Returns the exit status; the summary goes to out.
int MakeDemo(const std::filesystem::path& target, const std::string& programDir, std::ostream& out,
             std::ostream& err);

}  // namespace cli
