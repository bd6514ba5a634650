// The printed register drawn with QPainter on a paged device — a printer,
// the print preview's printer or a PDF writer — as printout_layout.h lays it
// out, in Liberation Sans (metrically the same as Arial), black.
//
// A text wider than its cell is narrowed to fit rather than cut or run into
// the next cell; the title and the signature lines wrap within their boxes.
#pragma once

#include <QFont>

#include "registers/print/register_printout.h"

class QPagedPaintDevice;

namespace registers {

inline constexpr const char* kPrintFontFamily = "Liberation Sans";

// The printout's font of that size.
QFont PrintFont(double points, bool bold);

// A4 portrait with 10 mm margins on every side.
void SetRegisterPageLayout(QPagedPaintDevice& device);

// Draws every page of the printout on device (the first on the page it is
// on, each further one after newPage()), with the device's page layout as
// it stands. Returns false when the device cannot be painted on (a PDF file
// that cannot be opened), having drawn nothing.
bool PaintRegister(QPagedPaintDevice& device, const RegisterPrintout& printout);

}  // namespace registers
