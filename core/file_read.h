// Reading files that others put beside the program (a bank's answer, the
// settings file): regular files only, never blocking, in bounded memory.
//
// A folder, FIFO, device or socket is refused before anything is read, and
// the look never waits (a FIFO without a writer does not hold the program).
// Links are followed. Reads go through the table engine's system layer
// (engine/dbf_os.h), where tests can make them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/file_error.h"

namespace core {

// A regular file open for reading from its start.
class InputFile {
 public:
  // Throws FileError ("Не удалось прочитать файл …") when the path names no
  // regular file or cannot be opened.
  explicit InputFile(std::filesystem::path path);

  // Up to length bytes into buffer; 0 at the end. Throws FileError.
  std::size_t Read(char* buffer, std::size_t length);
  // The file's size when it was opened.
  std::uint64_t Size() const { return size_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::unique_ptr<DbfOsFile> file_;
  std::uint64_t size_ = 0;
  std::uint64_t offset_ = 0;
};

// The whole file. Throws FileError as InputFile does, and when it holds more
// than limit bytes (cause TooLargeText(limit)), without reading more.
std::string ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit);

// Lines of a file read piece by piece: a line ends at CR LF, LF or a lone CR
// (also where CR and LF fall into two pieces). Memory is bounded by the
// longest line and by maxLine: of a longer line only its first maxLine bytes
// are kept.
class LineReader {
 public:
  struct Line {
    std::string text;      // without its end
    bool tooLong = false;  // the line was longer than maxLine; text is its start
  };

  // REQUIRES: file outlives the reader.
  LineReader(InputFile& file, std::size_t maxLine) : file_(file), maxLine_(maxLine) {}
  // The next line; nothing after the last one (a last piece without a line
  // end is a line when it is not empty). Throws FileError when reading fails.
  std::optional<Line> Next();

 private:
  bool Fill();

  InputFile& file_;
  std::size_t maxLine_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool skipLf_ = false;  // the last line ended with CR: an LF next belongs to it
};

}  // namespace core
