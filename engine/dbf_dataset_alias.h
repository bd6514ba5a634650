// Folder names of datasets: "Default Directory", aliases and plain folders.
//
// One process-wide alias list of name=value pairs. On first use it is filled
// from the section [Alias] of the file "dbfalias.cfg" in the system
// configuration folder (the Windows folder on Windows, "/etc" elsewhere,
// unless SetConfigFolder chose another; no file or no section leaves it
// empty). Names compare without regard to case.
// Setting a dataset's folder name registers it (name=name) unless it already
// has a value, so every name used is listed afterwards.
#pragma once

#include <string>
#include <string_view>

namespace dbf_alias {

inline constexpr std::string_view kDefaultDirectory = "Default Directory";
inline constexpr std::string_view kAliasFileName = "dbfalias.cfg";

// Chooses the folder of the alias file and reloads the list from it
// (the names registered so far are dropped). Meant for start-up and tests.
void SetConfigFolder(const std::string& folder);

// The name as a dataset stores it: unless it is "Default Directory" (any
// case), one trailing path separator is removed and the name is registered.
std::string NormalizeName(std::string_view name);

// The value listed for name, or name itself when it has none.
std::string Lookup(std::string_view name);

// The folder a dataset opens its table in, ending in a path separator:
// "Default Directory" is the folder of the running program file, any other
// name its alias value or itself. An empty name gives an empty folder (the
// table name is then taken relative to the current folder).
std::string ResolveFolder(std::string_view name);

}  // namespace dbf_alias
