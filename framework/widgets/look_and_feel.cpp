#include "framework/widgets/look_and_feel.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QString>
#include <QStyleOptionHeader>
#include <QTranslator>

namespace widgets {
namespace {

// Fusion with the sort arrows of column headers as spreadsheets draw them:
// up for ascending order, down for descending (Qt's headers hand the style
// the opposite).
class HeaderArrowStyle : public QProxyStyle {
 public:
  HeaderArrowStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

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

}  // namespace

void SetLookAndFeel() {
  QApplication::setStyle(new HeaderArrowStyle);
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
