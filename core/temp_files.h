// Temporary files and whole-file replacement.
//
// A new file is claimed by creating it exclusively, so two copies of the
// program that pick the same name at the same moment never share a file:
// the loser of the race moves on to the next number. Whole-file replacement
// opens, writes and renames through the table engine's system layer
// (engine/dbf_os.h), where tests can make those calls fail.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// The system's folder for temporary files, ending in a path separator.
std::string GetTempDir();

// Creates a new empty file dir/<prefix><HEX><suffix> (HEX: 1–4 upper-case hex
// digits) that did not exist before, and returns its path. Throws
// std::system_error when the folder refuses the file or every name is taken.
std::filesystem::path CreateUniqueFile(const std::filesystem::path& dir, std::string_view prefix,
                                       std::string_view suffix);

// Full path of a new, empty file GetTempDir() + "cal<HEX>.tmp". The caller
// deletes it after use.
std::string MakeTempFileName();

// Replaces the content of `path` with `bytes`: they go to a new file in the
// same folder, which then takes the place of the old one, so a failure leaves
// the old content whole. An existing file keeps its permissions; a read-only
// one is refused.
// Throws std::system_error naming the file.
void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

}  // namespace core
