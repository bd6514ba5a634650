// The file-dialog seam: a command asks for a file through FileDialogs, so that
// a test can answer in advance. Paths are UTF-8. No Qt in this header.
#pragma once

#include <deque>
#include <optional>
#include <string>

namespace widgets {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Lets the user pick an existing file, starting in initialDir. Returns the
  // chosen path, or nothing when the dialog was cancelled.
  virtual std::optional<std::string> OpenFileName(const std::string& initialDir) = 0;
  // Lets the user name a file to write, titled caption, offering suggested
  // (a name or a path) and listing the files that filter describes
  // ("PDF (*.pdf)"). Returns the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> SaveFileName(const std::string& caption, const std::string& suggested,
                                                  const std::string& filter) = 0;
};

// Answers from a script, in the order the dialogs are asked for; an
// unscripted dialog counts as cancelled.
class ScriptedFileDialogs : public FileDialogs {
 public:
  void Answer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }

  std::optional<std::string> OpenFileName(const std::string& initialDir) override {
    lastInitialDir_ = initialDir;
    return Next();
  }

  std::optional<std::string> SaveFileName(const std::string&, const std::string& suggested,
                                          const std::string&) override {
    lastSuggested_ = suggested;
    return Next();
  }

  const std::string& lastInitialDir() const { return lastInitialDir_; }
  const std::string& lastSuggested() const { return lastSuggested_; }

 private:
  std::optional<std::string> Next() {
    if (answers_.empty()) return std::nullopt;
    std::optional<std::string> path = std::move(answers_.front());
    answers_.pop_front();
    return path;
  }

  std::deque<std::optional<std::string>> answers_;
  std::string lastInitialDir_;
  std::string lastSuggested_;
};

}  // namespace widgets
