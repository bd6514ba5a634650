// The printed register as a PDF file: the same drawing as on paper
// (printout_painter.h), A4 portrait with 10 mm margins, the fonts embedded.
#pragma once

#include <stdexcept>
#include <string>

#include "registers/print/register_printout.h"

namespace registers {

// Raised when the PDF file cannot be written; what() is a Russian message
// naming the file.
class PrintoutFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the printout into the file path (UTF-8), replacing it.
// REQUIRES: a QGuiApplication exists (fonts need one).
void WriteRegisterPdf(const std::string& path, const RegisterPrintout& printout);

}  // namespace registers
