#include "framework/widgets/look_and_feel.h"

#include <QApplication>
#include <QIcon>
#include <QString>

namespace widgets {

void SetLookAndFeel() {
  QApplication::setStyle(QStringLiteral("Fusion"));
  QIcon::setThemeName(QString::fromLatin1(kIconTheme));
}

QIcon ThemeIcon(const QString& name) {
  if (QIcon::themeName() != QLatin1String(kIconTheme)) QIcon::setThemeName(QString::fromLatin1(kIconTheme));
  return QIcon::fromTheme(name);
}

}  // namespace widgets
