// The width of an average Russian capital letter in a font: what boxes and
// columns that keep room for "so many letters" of a name reckon with.
#pragma once

class QFontMetrics;

namespace widgets {

double CapitalLetterWidth(const QFontMetrics& metrics);

}  // namespace widgets
