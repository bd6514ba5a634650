/*
 * Turns numbers into grid text and reduces a field value to a double for display and comparison.
 */
#include "framework/text/number_text.h"

#include <QLocale>
#include <cmath>

namespace widgets {

int FormatDecimals(const QString& format) {
  const qsizetype point = format.indexOf(QLatin1Char('.'));
  // "#,##0.00" has 8 characters and its point at index 5: 8 - 5 - 1 = 2.
  return point < 0 ? 0 : static_cast<int>(format.size() - point - 1);
}

QString GroupedNumber(double value, int decimals) {
  static const QLocale russian(QLocale::Russian, QLocale::Russia);
  const double scale = std::pow(10.0, decimals);
  // -0.004 with 2 decimals scales to 0.4 and rounds to 0.
  if (std::round(std::fabs(value) * scale) == 0) value = 0;
  return russian.toString(value, 'f', decimals);
}

double NumberOf(const data::Value& value) {
  if (value.Is<int64_t>()) return static_cast<double>(value.Get<int64_t>());
  if (value.Is<double>()) return value.Get<double>();
  if (value.Is<bool>()) return value.Get<bool>() ? 1 : 0;
  return 0;
}

}  // namespace widgets
