// The start of the application: the command line, then the main window and
// the data module in that order. The data module's creation runs the version
// check, so its notice appears before the main window is shown.
#pragma once

#include <memory>

#include "app/command_line.h"
#include "core/unit_dm.h"
#include "mainwindow/unit_main.h"

namespace widgets {
class Messages;
}

namespace app {

inline constexpr const char* kApplicationTitle = "Зарплатный проект ТАЛ";

// The running application's windows and data module.
class Started {
 public:
  // Sets the application title, creates the main window, then the data module with options; nothing is
  // shown yet. windowMessages / dmMessages: null means message boxes (the
  // window's own, and ones with no owner). REQUIRES: a QApplication exists;
  // non-null messages outlive this object.
  Started(core::Tdm::Options options, widgets::Messages* windowMessages,
          widgets::Messages* dmMessages);
  ~Started();

  // Shows the main window maximized; without a window manager to maximize
  // it, it still covers the screen's available area.
  void ShowMainWindow();

  mainwindow::Tform_main& form_main() { return *form_main_; }
  core::Tdm& dm() { return *dm_; }

 private:
  bool titleSet_;
  std::unique_ptr<widgets::Messages> ownDmMessages_;
  std::unique_ptr<mainwindow::Tform_main> form_main_;
  std::unique_ptr<core::Tdm> dm_;
};

}  // namespace app
