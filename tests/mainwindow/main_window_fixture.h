// The real main window over a fresh program folder, for tests under the
// offscreen platform: the data module (its version check pointed at a
// closed loopback port), scripted messages and file dialogs, the window
// shown (which runs the show sequence). Organizations and employees are
// added to `folder` before Start().
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/unit_dm.h"
#include "framework/seams/file_dialogs.h"
#include "framework/seams/scripted_messages.h"
#include "mainwindow/unit_main.h"
#include "tests/support/program_folder.h"

namespace test {

class MainWindowFixture {
 public:
  MainWindowFixture();
  ~MainWindowFixture();

  void Start();

  mainwindow::Tform_main& Window() { return *window; }
  const mainwindow::MainWidgets& W() { return window->Widgets(); }
  core::MainData& Data() { return *window->Data(); }

  // The texts of one column of a grid's rows, in the shown order.
  std::vector<std::string> GridTexts(widgets::DbGrid& grid, int column);
  // The SELECTED marks "*" / "" of every employee, "LAST_NAME=mark", in table order.
  std::vector<std::string> Marks();

  testsupport::ProgramFolder folder;
  widgets::ScriptedMessages messages;
  widgets::ScriptedMessages dmMessages;
  widgets::ScriptedFileDialogs fileDialogs;
  std::unique_ptr<core::Tdm> dm;
  std::unique_ptr<mainwindow::Tform_main> window;
};

}  // namespace test
