#include "registers/ui/register_print_preview.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>

#include "framework/widgets/messages.h"
#include "registers/print/printout_painter.h"
#include "registers/print/printout_pdf.h"

namespace registers {

namespace {

std::string Title(const RegisterPrintout& p) { return "Реестр № " + p.number + " от " + p.date.ToText(); }

}  // namespace

RegisterPrintPreview::RegisterPrintPreview(QPrinter& printer, RegisterPrintout printout, widgets::Messages& messages,
                                           QWidget* parent)
    : QPrintPreviewDialog(&printer, parent), printer_(printer), printout_(std::move(printout)), messages_(messages) {
  setObjectName(QStringLiteral("RegisterPrintPreview"));
  setWindowTitle(QString::fromStdString("Предварительный просмотр: " + Title(printout_)));
  setAccessibleName(windowTitle());
  SetRegisterPageLayout(printer_);
  printer_.setDocName(QString::fromStdString(Title(printout_)));
  connect(this, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* printer) { PaintRegister(*printer, printout_); });

  preview_ = findChild<QPrintPreviewWidget*>();
  if (preview_) {
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview_->setZoomFactor(1.0);
  }
  actExportPdf = new QAction(QIcon::fromTheme(QStringLiteral("document-save-as")), QStringLiteral("PDF"), this);
  actExportPdf->setObjectName(QStringLiteral("actExportPdf"));
  actExportPdf->setToolTip(QStringLiteral("Экспорт в PDF"));
  connect(actExportPdf, &QAction::triggered, this, &RegisterPrintPreview::ExportPdf);
  if (QToolBar* toolbar = findChild<QToolBar*>()) {
    toolbar->addSeparator();
    toolbar->addAction(actExportPdf);
    if (QWidget* button = toolbar->widgetForAction(actExportPdf)) {
      button->setObjectName(QStringLiteral("btnExportPdf"));
      button->setAccessibleName(QStringLiteral("Экспорт в PDF"));
    }
  }
  askPdfFile_ = [this](const std::string& suggested) -> std::optional<std::string> {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Экспорт в PDF"),
                                                      QString::fromStdString(suggested),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
  };
}

std::string RegisterPrintPreview::SuggestedPdfName() const {
  return "Реестр " + printout_.number + " от " + printout_.date.ToText() + ".pdf";
}

void RegisterPrintPreview::ExportPdf() {
  const std::optional<std::string> file = askPdfFile_(SuggestedPdfName());
  if (!file) return;
  try {
    WriteRegisterPdf(*file, printout_);
  } catch (const PrintoutFileError& e) {
    messages_.Error(e.what());
  }
}

void ShowRegisterPreview(const RegisterPrintout& printout, widgets::Messages& messages, QWidget* parent,
                         const PreviewRunner& run) {
  QPrinter printer(QPrinter::HighResolution);
  RegisterPrintPreview preview(printer, printout, messages, parent);
  if (run) {
    run(preview);
  } else {
    preview.exec();
  }
}

}  // namespace registers
