/*
 * Measures the capitals as one string and divides by their count as a double, keeping fractions of
 * a pixel.
 */
#include "framework/widgets/letter_width.h"

#include <QFontMetrics>
#include <QString>

namespace widgets {

double CapitalLetterWidth(const QFontMetrics& metrics) {
  static const QString kCapitals = QString::fromUtf8("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЫЭЮЯ");
  return metrics.horizontalAdvance(kCapitals) / static_cast<double>(kCapitals.size());
}

}  // namespace widgets
