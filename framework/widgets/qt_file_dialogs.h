// File dialogs on the screen, above the modal window open at the time (a
// preview, an editor), else above the owner.
#pragma once

#include "framework/seams/file_dialogs.h"

class QWidget;

namespace widgets {

class QtFileDialogs : public FileDialogs {
 public:
  // REQUIRES: owner (may be null) outlives this object.
  explicit QtFileDialogs(QWidget* owner = nullptr) : owner_(owner) {}

  std::optional<std::string> OpenFileName(const std::string& initialDir) override;
  std::optional<std::string> SaveFileName(const std::string& caption, const std::string& suggested,
                                          const std::string& filter) override;

 private:
  QWidget* Parent() const;

  QWidget* owner_;
};

}  // namespace widgets
