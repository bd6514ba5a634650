// A command context over a fresh program folder, for tests of the
// subsystems' commands without the main window: the window's data side with
// its views open, scripted messages and file dialogs, the information lines
// kept in memory, and window services that record what they were asked and
// refresh the views as the main window does.
#pragma once

#include <string>
#include <vector>

#include "core/command_context.h"
#include "framework/seams/file_dialogs.h"
#include "framework/seams/scripted_messages.h"
#include "tests/support/program_folder.h"

namespace test {

class RecordingWindowServices : public core::WindowServices {
 public:
  explicit RecordingWindowServices(core::MainData& main) : main_(main) {}

  void UpdateEmployeeButtons() override { calls.push_back("UpdateEmployeeButtons"); }
  void UpdateArchiveButtons() override { calls.push_back("UpdateArchiveButtons"); }
  void UpdateJournalButtons() override { calls.push_back("UpdateJournalButtons"); }
  void OrganizationViewsRefresh() override;
  void SetSelectorText(const std::string& name) override;
  int CurrentPage() const override { return page; }
  core::CodePage ExportCodePage() const override { return codePage; }

  std::vector<std::string> calls;
  std::vector<std::string> selectorTexts;
  int page = 2;
  core::CodePage codePage = core::CodePage::Windows;

 private:
  core::MainData& main_;
};

// REQUIRES: a QApplication exists when the commands open windows.
class CommandFixture {
 public:
  // Organizations and employees may be added to `folder` before Open().
  CommandFixture();
  // Opens the views (the show sequence's data steps) and makes the context.
  void Open();

  testsupport::ProgramFolder folder;
  widgets::ScriptedMessages messages;
  widgets::ScriptedFileDialogs fileDialogs;
  core::RecordingInfoSink info;
  std::unique_ptr<core::MainData> main;
  std::unique_ptr<RecordingWindowServices> window;
  core::ProgramFolders folders;
  std::unique_ptr<core::CommandContext> ctx;
};

}  // namespace test
