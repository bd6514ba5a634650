// Temporary files and whole-file replacement.
//
// A new file is claimed by creating it exclusively, so two copies of the
// program that pick the same name at the same moment never share a file:
// the loser of the race moves on to the next number.
//
// Every file the program writes for someone else (an export, the settings
// file, the version file) is replaced, never overwritten: the bytes go to a
// new file in the same folder, which is forced to the disk and then renamed
// over the target in one step. The target is at every moment either what it
// was or the complete new file, and a symbolic link at its name is refused,
// never written through. Creating, writing and renaming go through the table
// engine's system layer (engine/dbf_os.h), where tests can make those calls
// fail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/file_error.h"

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

// The replacement of one file. Bytes written go to a new hidden file beside
// the target ("." + name + "." + HEX + ".new"); Commit puts it in the
// target's place. Destroyed without a Commit (a failure, an exception on the
// way), it removes the new file and the target stays as it was.
class ReplacingFile {
 public:
  // Throws FileError ("Не удалось записать файл …") when the target is a
  // symbolic link, a folder or a special file, a read-only file, or its folder
  // refuses the new file. Looks at the target without opening it.
  explicit ReplacingFile(std::filesystem::path target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Appends bytes. Throws FileError.
  void Write(std::string_view bytes);
  // Writes everything out, forces it to the disk and closes the new file,
  // which is then complete but not yet in place. Throws FileError.
  void Finish();
  // Finishes (if not yet done) and renames the new file over the target; an
  // existing target's permissions carry over. Throws FileError, the target
  // as it was.
  void Commit();

  const std::filesystem::path& Target() const { return target_; }
  // The new file; after Finish it can be read as the content to come.
  const std::filesystem::path& NewPath() const { return fresh_; }

 private:
  [[noreturn]] void Fail(int error) const;
  void Flush();

  std::filesystem::path target_;
  std::filesystem::path fresh_;
  bool targetExisted_ = false;
  std::unique_ptr<DbfOsFile> file_;  // open until Finish
  std::string buffer_;               // bytes not yet written
  std::uint64_t written_ = 0;        // bytes in the file
  bool committed_ = false;
};

// The whole replacement at once. Throws FileError naming the file.
void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

}  // namespace core
