// Whether a folder can serve the commands as a program folder: it exists and
// holds the tables the data side opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

// The table files every command but constants and make-demo opens.
const std::vector<const char*>& CommandTables();

// A Russian message naming the folder (and the file) when programDir is no
// folder or lacks one of CommandTables(); nothing when it is usable.
std::optional<std::string> ProgramFolderProblem(const std::string& programDir);

}  // namespace cli
