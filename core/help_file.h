// Which help the program opens for F1 and "Помощь": the compiled help file
// of the program folder when it is there, otherwise the HTML user guide the
// installation lays out in the folder's "help" sub-folder.
#pragma once

#include <filesystem>

namespace core {

inline constexpr const char* kHelpFile = "talcards.chm";         // in the program folder
inline constexpr const char* kHelpGuide = "help/index.html";      // the guide's first page

// programDir / "talcards.chm" when that is a file; else programDir /
// "help/index.html" when that is a file; else an empty path (nothing to
// open). Looks at the disk only; never throws.
std::filesystem::path HelpTarget(const std::filesystem::path& programDir);

}  // namespace core
