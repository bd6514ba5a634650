// File dialogs on the screen.
#pragma once

#include "framework/widgets/file_dialogs.h"

class QWidget;

namespace widgets {

class QtFileDialogs : public FileDialogs {
 public:
  // REQUIRES: owner (may be null) outlives this object.
  explicit QtFileDialogs(QWidget* owner = nullptr) : owner_(owner) {}

  std::optional<std::string> OpenFileName(const std::string& initialDir) override;

 private:
  QWidget* owner_;
};

}  // namespace widgets
