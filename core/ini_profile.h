// Profile (INI) files of the Windows kind, read and written one key at a time.
//
// A file is a list of lines: "[section]" opens a section, "key=value" sets a
// key in it, lines starting with ';' and all other lines are kept as they are.
// Section and key names compare without regard to ASCII case; names and
// values are trimmed of blanks and tabs; a value in matching quotes is read
// without them. Writing a key rewrites only that key's line (or adds one line,
// or a section header and one line) and keeps every other byte of the file,
// including its line ends. The first of several equal sections or keys counts.
// A file above kMaxProfileBytes, and anything but a regular file, is not read
// (a FIFO or a device is refused without waiting on it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// Far above any settings file; a larger file is taken as unreadable.
inline constexpr std::uint64_t kMaxProfileBytes = 1024 * 1024;

// Raised when a profile file cannot be written; what() is "Unable to write to <file>".
class IniWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value of key in section, or `def` when the file, the section or the key
// is missing or the file cannot be read (also when it is too large).
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view def = "");

// Sets key=value in section, creating the file, the section and the key as
// needed. New lines end like the file's first line (CR LF for a new file).
// The old content stays whole when the write fails, and a link at the file's
// name is refused. Throws IniWriteError, also for a file that cannot be read.
void WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace core
