/*
 * Prepares Qt's text drawing in two calls, one on each side of the application object's creation:
 * the platform setting before it, the fonts after it.
 */
#include "core/program_fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace core {

void ChooseFontEngine() {
#ifdef Q_OS_WIN
  // Qt reads this variable while the application object is being created; a later change has no
  // effect.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

void LoadProgramFonts() {
  const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
  bool liberationSans = false;
  for (const QFileInfo& file : fonts.entryInfoList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
    const int id = QFontDatabase::addApplicationFont(file.filePath());
    // A file that Qt cannot load gets id -1, which has no families, so it is passed over.
    liberationSans =
        liberationSans || QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Liberation Sans"));
  }
  if (!liberationSans) return;
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(QGuiApplication::font().pointSizeF());
  QGuiApplication::setFont(font);
}

}  // namespace core
