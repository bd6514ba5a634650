/*
 * Builds the checkable items of the settings menu and keeps them in step with the settings file.
 * The menu items themselves hold the state: Current reads it from them and Apply writes it back. A
 * click first settles the item, then saves; loading goes the other way, from the file through
 * Apply to the items and the InfoWindowVisible signal.
 */
#include "mainwindow/settings_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <exception>

#include "framework/seams/messages.h"

namespace mainwindow {
namespace {

QAction* CheckItem(QMenu* menu, const char* name, const char* caption, bool checked) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
  item->setObjectName(QString::fromLatin1(name));
  item->setCheckable(true);
  item->setChecked(checked);
  return item;
}

}  // namespace

SettingsMenu::SettingsMenu(QMenu* menu, widgets::Messages& messages) : QObject(menu), messages_(messages) {
  miInfoWindow = CheckItem(menu, "miInfoWindow", "Информационное окно", true);
  menu->addSeparator();
  QMenu* encoding = menu->addMenu(QString::fromUtf8("Кодировка выгружаемых файлов"));
  encoding->setObjectName(QStringLiteral("miEncoding"));
  miWINDOWS = CheckItem(encoding, "miWINDOWS", "WINDOWS", false);
  miDOS = CheckItem(encoding, "miDOS", "DOS", true);
  auto* group = new QActionGroup(this);
  // Exclusive, so checking one code page unchecks the other; the click handlers and Apply
  // therefore only ever call setChecked(true).
  group->setExclusive(true);
  group->addAction(miWINDOWS);
  group->addAction(miDOS);

  connect(miDOS, &QAction::triggered, this, &SettingsMenu::miDOSClick);
  connect(miWINDOWS, &QAction::triggered, this, &SettingsMenu::miWINDOWSClick);
  connect(miInfoWindow, &QAction::triggered, this, &SettingsMenu::miInfoWindowClick);
}

core::Settings SettingsMenu::Current() const {
  return {miDOS->isChecked() ? core::CodePage::Dos : core::CodePage::Windows, miInfoWindow->isChecked()};
}

// setChecked does not emit triggered, so applying loaded values runs no click handler and writes
// nothing back to the file. For the same reason the signal for the information window has to be
// emitted here by hand.
void SettingsMenu::Apply(const core::Settings& settings) {
  (settings.codePage == core::CodePage::Dos ? miDOS : miWINDOWS)->setChecked(true);
  miInfoWindow->setChecked(settings.infoWindow);
  emit InfoWindowVisible(settings.infoWindow);
}

void SettingsMenu::LoadSettings() {
  try {
    // When loading throws, Apply is not reached and the items stay as they were.
    Apply(core::LoadSettings(programDir_, Current()));
  } catch (const std::exception& e) {
    messages_.Error(e.what());
  }
}

void SettingsMenu::SaveSettings() {
  try {
    core::SaveSettings(programDir_, Current());
  } catch (const std::exception& e) {
    messages_.Error(e.what());
  }
}

void SettingsMenu::miDOSClick() {
  miDOS->setChecked(true);
  SaveSettings();
}

void SettingsMenu::miWINDOWSClick() {
  miWINDOWS->setChecked(true);
  SaveSettings();
}

void SettingsMenu::miInfoWindowClick() {
  emit InfoWindowVisible(miInfoWindow->isChecked());
  SaveSettings();
}

}  // namespace mainwindow
