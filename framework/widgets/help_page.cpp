/*
 * Keeps a page name as a dynamic property on a widget; the lookup climbs the parents and skips
 * empty names, so the nearest non-empty one wins.
 */
#include "framework/widgets/help_page.h"

#include <QVariant>
#include <QWidget>

namespace widgets {
namespace {

constexpr const char* kProperty = "talcardsHelpPage";

}  // namespace

void SetHelpPage(QWidget* widget, const char* page) { widget->setProperty(kProperty, QString::fromUtf8(page)); }

std::string HelpPageOf(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    const QString page = widget->property(kProperty).toString();
    if (!page.isEmpty()) return page.toStdString();
  }
  return {};
}

}  // namespace widgets
