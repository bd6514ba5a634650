/*
 * Tries the possible help targets in order of preference and returns the first that is a regular
 * file.
 */
#include "core/help_file.h"

#include <system_error>

namespace core {
namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::filesystem::path HelpTarget(const std::filesystem::path& programDir, std::string_view page) {
  const std::filesystem::path guide = programDir / kHelpGuideFolder;
  // With an empty page the second candidate names a folder, so it fails.
  for (const std::filesystem::path& candidate : {programDir / kHelpFile, guide / page, guide / kHelpIndexPage})
    if (IsFile(candidate)) return candidate;
  return {};
}

}  // namespace core
