#include "framework/widgets/look_and_feel.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QString>
#include <QStyleOptionHeader>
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

#ifndef Q_OS_WIN
// Fusion with the sort arrows of column headers as spreadsheets draw them: up
// for ascending order, down for descending (Qt's headers hand the style the
// opposite, which the Windows styles turn themselves).
class HeaderArrowStyle : public QProxyStyle {
 public:
  explicit HeaderArrowStyle(const QString& base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        element == PE_IndicatorHeaderArrow && header && header->sortIndicator != QStyleOptionHeader::None) {
      QStyleOptionHeader turned(*header);
      turned.sortIndicator = header->sortIndicator == QStyleOptionHeader::SortUp ? QStyleOptionHeader::SortDown
                                                                                 : QStyleOptionHeader::SortUp;
      QProxyStyle::drawPrimitive(element, &turned, painter, widget);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};
#endif

}  // namespace

void SetLookAndFeel() {
#ifdef Q_OS_WIN
  QApplication::setStyle(QStringLiteral("windowsvista"));
  // The icon theme ships in the program folder.
  QIcon::setThemeSearchPaths({QCoreApplication::applicationDirPath() + QStringLiteral("/icons")});
  // The platform names its own fonts for some kinds of widget (menus, item
  // views, message boxes …), which a system without them (wine) replaces by
  // others: every kind takes the application's font instead.
  for (const char* kind : kKindsWithPlatformFonts) QApplication::setFont(QApplication::font(), kind);
#else
  QApplication::setStyle(new HeaderArrowStyle(QStringLiteral("Fusion")));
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
