// Failures of the files the program reads from others or writes for them
// (exchange files, the settings file, the version file), told to the user in
// Russian. The system's code becomes a cause through the engine's one
// classification (DbfOsErrorCause), so the platforms share the texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/dbf_os.h"

namespace core {

// what() is the whole message, e.g. "Не удалось записать файл /d/a.txt: на
// диске нет места"; cause() is its part after the colon.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& message, std::string cause) : std::runtime_error(message), cause_(std::move(cause)) {}
  const std::string& cause() const { return cause_; }

 private:
  std::string cause_;
};

// The cause of a code a DbfOs call returned ("на диске нет места", …).
std::string CauseText(int error);
// Why a path of this kind is no file to read or replace; empty for Missing
// and Regular.
std::string KindText(DbfFileKind kind);
// "больше N КБ" / "больше N МБ".
std::string TooLargeText(std::uint64_t limit);

// "Не удалось прочитать файл <path>: <cause>" / "Не удалось записать файл …".
FileError ReadFailure(const std::filesystem::path& path, const std::string& cause);
FileError WriteFailure(const std::filesystem::path& path, const std::string& cause);

}  // namespace core
