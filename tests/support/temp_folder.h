// A fresh folder under the system's temporary folder, made for one object
// alone and removed with everything in it when the object goes, also after
// a test has taken the write permission of the folder or of a subfolder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempFolder {
 public:
  // The folder's name is prefix followed by random letters; a name already
  // taken is never reused. Throws std::runtime_error when no folder can be
  // made.
  explicit TempFolder(std::string_view prefix = "talcards-");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Path() / name.
  std::filesystem::path Path(std::string_view name) const { return path_ / name; }
  // The folder as text with "/" between its names and at its end, the form
  // the engine and the program take a folder in (also on Windows).
  std::string Dir() const;
  // Dir() + name.
  std::string File(std::string_view name) const { return Dir() + std::string(name); }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
