#include "framework/widgets/look_and_feel.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace widgets {

void SetLookAndFeel() {
  QApplication::setStyle(QStringLiteral("Fusion"));
  QIcon::setThemeName(QString::fromLatin1(kIconTheme));
  // The platform's own texts (message-box buttons, file and print dialogs)
  // in Russian, from the distribution's translations; once per process.
  static bool translated = false;
  if (translated) return;
  translated = true;
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

QIcon ThemeIcon(const QString& name) {
  if (QIcon::themeName() != QLatin1String(kIconTheme)) QIcon::setThemeName(QString::fromLatin1(kIconTheme));
  return QIcon::fromTheme(name);
}

}  // namespace widgets
