#include "framework/widgets/look_and_feel.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace widgets {
namespace {

#ifdef Q_OS_WIN
// The kinds of widget the Windows platform gives fonts of their own.
constexpr const char* kKindsWithPlatformFonts[] = {"QMenu",
                                                   "QMenuBar",
                                                   "QMenuItem",
                                                   "QMessageBox",
                                                   "QLabel",
                                                   "QTipLabel",
                                                   "QStatusBar",
                                                   "QMdiSubWindowTitleBar",
                                                   "QDockWidgetTitle",
                                                   "QPushButton",
                                                   "QCheckBox",
                                                   "QRadioButton",
                                                   "QToolButton",
                                                   "QAbstractItemView",
                                                   "QListView",
                                                   "QHeaderView",
                                                   "QComboMenuItem",
                                                   "QComboLineEdit",
                                                   "QSmallFont",
                                                   "QMiniFont"};
#endif

}  // namespace

void SetLookAndFeel() {
#ifdef Q_OS_WIN
  // The platform's own style; the icon theme ships in the program folder.
  QApplication::setStyle(QStringLiteral("windowsvista"));
  QIcon::setThemeSearchPaths({QCoreApplication::applicationDirPath() + QStringLiteral("/icons")});
  // The platform names its own fonts for some kinds of widget (menus, item
  // views, message boxes …), which a system without them (wine) replaces by
  // others: every kind takes the application's font instead.
  for (const char* kind : kKindsWithPlatformFonts) QApplication::setFont(QApplication::font(), kind);
#else
  QApplication::setStyle(QStringLiteral("Fusion"));
#endif
  QIcon::setThemeName(QString::fromLatin1(kIconTheme));
  // The platform's own texts (message-box buttons, file and print dialogs)
  // in Russian, from the distribution's translations; once per process.
  static bool translated = false;
  if (translated) return;
  translated = true;
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else delete translator;
}

QIcon ThemeIcon(const QString& name) {
  if (QIcon::themeName() != QLatin1String(kIconTheme)) QIcon::setThemeName(QString::fromLatin1(kIconTheme));
  return QIcon::fromTheme(name);
}

}  // namespace widgets
