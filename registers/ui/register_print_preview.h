// The print preview of a register: Qt's preview window over the printout
// (registers/print/), A4 portrait with 10 mm margins, opened maximized at
// 100 %, with
// its buttons for printing, page setup, zoom and the pages, and one more,
// "PDF", that writes the printout into a PDF file the user names (asked
// through the file-dialog seam). Changing
// the page in the page setup lays the printout out on the new page again.
#pragma once

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <functional>
#include <string>

#include "registers/print/register_printout.h"

class QAction;
class QPrintPreviewWidget;

namespace widgets {
class FileDialogs;
class Messages;
}  // namespace widgets

namespace registers {

class RegisterPrintPreview : public QPrintPreviewDialog {
  Q_OBJECT

 public:
  // printer: the preview's printer, given A4 portrait with 10 mm margins
  // here; fileDialogs: asked for the PDF file; messages: where a failure of
  // the PDF export is shown.
  // REQUIRES: printer, fileDialogs and messages outlive the window.
  RegisterPrintPreview(QPrinter& printer, RegisterPrintout printout, widgets::FileDialogs& fileDialogs,
                       widgets::Messages& messages, QWidget* parent = nullptr);

  // Opens maximized: without a window manager to maximize it, it still
  // covers the available area of its owner's screen.
  void FillScreen();

  // "PDF": asks for a file, offering SuggestedPdfName in the user's
  // documents folder (else the home folder), and writes the printout into it.
  void ExportPdf();
  // The file name offered first: "Реестр 0012н от 05.02.2025.pdf".
  std::string SuggestedPdfName() const;

  const RegisterPrintout& Printout() const { return printout_; }
  QPrinter& Printer() { return printer_; }
  QPrintPreviewWidget* Preview() const { return preview_; }
  QAction* actExportPdf = nullptr;

 private:
  QPrinter& printer_;
  RegisterPrintout printout_;
  widgets::FileDialogs& fileDialogs_;
  widgets::Messages& messages_;
  QPrintPreviewWidget* preview_ = nullptr;
};

// Shows the preview of printout modally (or hands it to run, for tests) on a
// high-resolution printer of its own; returns when it is closed.
using PreviewRunner = std::function<void(RegisterPrintPreview&)>;
void ShowRegisterPreview(const RegisterPrintout& printout, widgets::FileDialogs& fileDialogs,
                         widgets::Messages& messages, QWidget* parent, const PreviewRunner& run = {});

}  // namespace registers
