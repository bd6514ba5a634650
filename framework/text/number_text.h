// Numbers as the grids show them: "#,##0"-style formats with Russian digit
// grouping, a non-breaking space (U+00A0) between groups of three and ","
// before the decimals: 1234.56 under "#,##0.00" reads "1 234,56".
#pragma once

#include <QString>

#include "framework/data/value.h"

namespace widgets {

// The number of digits after the point of a "#,##0.00"-style format (0 when
// it has no point).
int FormatDecimals(const QString& format);

// value with `decimals` digits after the comma, grouped; a value that rounds
// to zero shows no minus sign.
QString GroupedNumber(double value, int decimals);

// The number a value stands for: whole numbers and floats as they are, true
// as 1, anything else (null, texts, dates) as 0.
double NumberOf(const data::Value& value);

}  // namespace widgets
