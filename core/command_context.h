// What every command of the main window is given: the window's data side,
// the program folders, the message and file-dialog seams, the information
// line, the main window's own services and the window that owns dialogs.
// Each subsystem's commands take one CommandContext, so a test can drive
// them without the main window. Free of Qt: the owner window is only named.
#pragma once

#include <functional>
#include <string>

#include "core/clipboard_text.h"
#include "core/info_log.h"
#include "core/main_data.h"
#include "core/program_folders.h"
#include "core/settings.h"

class QWidget;

namespace widgets {
class Messages;
class FileDialogs;
}  // namespace widgets

namespace core {

// Said by the commands that would make a record of the current organization
// ("Новый" of the employees and of the journal) when there is none: such a
// record would carry an empty organization number and vanish from every
// view once an organization exists.
inline constexpr const char* kNoOrganization =
    "Сначала создайте организацию: «Настройки» → «Справочник организаций» → «Новая».";

// The services of the main window that commands call after changing data.
class WindowServices {
 public:
  virtual ~WindowServices() = default;
  // The enabling rules of the three pages (each counts its view).
  virtual void UpdateEmployeeButtons() = 0;
  virtual void UpdateArchiveButtons() = 0;
  virtual void UpdateJournalButtons() = 0;
  // The organization views refresh (the selector's change handler).
  virtual void OrganizationViewsRefresh() = 0;
  // Sets the organization selector's text: the current organization stays
  // when it has that name, else the first organization of that name becomes
  // current; then the views follow. "" shows no organization.
  virtual void SetSelectorText(const std::string& name) = 0;
  // The page shown: 0 employees, 1 archive, 2 journal.
  virtual int CurrentPage() const = 0;
  // The export code page chosen in the settings menu.
  virtual CodePage ExportCodePage() const = 0;
  // The exchange file format chosen in the settings menu, and the XML
  // files' encoding of the settings file.
  virtual ExportFormat ExportFileFormat() const = 0;
  virtual XmlEncoding ExportXmlEncoding() const = 0;
};

struct CommandContext {
  MainData& main;                 // views and the data module's tables
  const ProgramFolders& folders;  // ProgramDir, FromBankDir, ToBankDir
  widgets::Messages& messages;    // owned by the main window
  widgets::FileDialogs& fileDialogs;
  InfoSink& info;  // the information window
  WindowServices& window;
  QWidget* owner = nullptr;             // parent of the command's dialogs
  const Clock* clock = &SystemClock();  // "today" and export stamps; never null
  // Puts a text (UTF-8) on the clipboard; the desktop's by default, empty
  // skips the clipboard steps.
  std::function<void(const std::string&)> putOnClipboard = PutTextOnClipboardUtf8;
};

}  // namespace core
