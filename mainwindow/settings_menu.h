// The settings menu of the button "Настройки": the information-window
// switch miInfoWindow, the export code page, miWINDOWS / miDOS (exactly
// one checked), and the format of the exchange files, miFormatText /
// miFormatXml (exactly one checked), bound to the settings file. LoadSettings runs once at the end
// of the show sequence; every click writes both choices (SaveSettings). A
// file that cannot be read or written is shown in the general error box: after a
// click the menu keeps the clicked choice; at start the menu keeps its
// design state (DOS, information window shown).
#pragma once

#include <QObject>
#include <filesystem>

#include "core/settings.h"

class QAction;
class QActionGroup;
class QMenu;

namespace widgets {
class Messages;
}

namespace mainwindow {

class SettingsMenu : public QObject {
  Q_OBJECT

 public:
  // Adds the items to menu: miInfoWindow, a separator, the submenu
  // "Кодировка выгружаемых файлов" with miWINDOWS and miDOS, the submenu
  // "Формат файлов обмена" with miFormatText and miFormatXml.
  // REQUIRES: messages outlives this object.
  SettingsMenu(QMenu* menu, widgets::Messages& messages);

  void SetProgramDir(std::filesystem::path programDir) { programDir_ = std::move(programDir); }
  void LoadSettings();
  void SaveSettings();

  core::Settings Current() const;
  core::CodePage ExportCodePage() const { return Current().codePage; }

  QAction* miInfoWindow;
  QAction* miWINDOWS;
  QAction* miDOS;
  QAction* miFormatText;
  QAction* miFormatXml;

 signals:
  // The information window is to be shown (true) or hidden.
  void InfoWindowVisible(bool visible);

 private:
  void Apply(const core::Settings& settings);
  void miDOSClick();
  void miWINDOWSClick();
  void miInfoWindowClick();

  widgets::Messages& messages_;
  std::filesystem::path programDir_;
  core::XmlEncoding xmlEncoding_ = core::XmlEncoding::Windows1251;  // of the file; no menu item
};

}  // namespace mainwindow
