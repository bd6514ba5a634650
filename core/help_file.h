// Which help the program opens for F1 and "Помощь": the compiled help file
// of the program folder when it is there, otherwise a page of the HTML user
// guide the installation lays out in the folder's "help" sub-folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace core {

inline constexpr const char* kHelpFile = "talcards.chm";     // in the program folder
inline constexpr const char* kHelpGuideFolder = "help";      // the guide's pages, in the program folder
inline constexpr const char* kHelpIndexPage = "index.html";  // the guide's first page

// programDir / "talcards.chm" when that is a file; else programDir /
// "help" / page when that is a file (page not empty); else the guide's
// first page when that is a file; else an empty path (nothing to open). Looks at the disk only;
// never throws.
std::filesystem::path HelpTarget(const std::filesystem::path& programDir, std::string_view page = kHelpIndexPage);

}  // namespace core
