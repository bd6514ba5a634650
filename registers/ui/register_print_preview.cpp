/*
 * Extends Qt's print preview dialog with Russian captions and a PDF export button.
 * ShowRegisterPreview creates the printer and the dialog for one modal run; the dialog keeps its
 * own copy of the printout. Both outputs come from that copy: paintRequested draws it on the
 * printer, and ExportPdf writes it to the chosen file. The dialog holds the printer, file dialogs
 * and message interface by reference, so they must outlive it.
 */
#include "registers/ui/register_print_preview.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>

#include "framework/seams/file_dialogs.h"
#include "framework/widgets/help_page.h"
#include "framework/seams/messages.h"
#include "registers/print/printout_painter.h"
#include "registers/print/printout_pdf.h"

namespace registers {

namespace {

std::string Title(const RegisterPrintout& p) { return "Реестр № " + p.number + " от " + p.date.ToText(); }

// Where the PDF is offered first: the user's documents folder, else the home folder.
QString PdfFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The reported documents path may be empty or name a folder that does not exist; both cases fall
  // back to the home folder.
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// The preview's own buttons in Russian: each action whose text is the one
// the preview gave it gets the Russian text, as tooltip and accessible name too.
void RussianButtons(QPrintPreviewDialog& preview, QToolBar& toolbar) {
  // The left column holds the source texts of Qt's own dialog and serves as a lookup key, so it
  // must match Qt's wording exactly. An action that matches no entry keeps its text.
  static const std::pair<const char*, const char*> kTexts[] = {
      {"Next page", "Следующая страница"},
      {"Previous page", "Предыдущая страница"},
      {"First page", "Первая страница"},
      {"Last page", "Последняя страница"},
      {"Fit width", "По ширине страницы"},
      {"Fit page", "Страница целиком"},
      {"Zoom in", "Увеличить"},
      {"Zoom out", "Уменьшить"},
      {"Portrait", "Книжная"},
      {"Landscape", "Альбомная"},
      {"Show single page", "Одна страница"},
      {"Show facing pages", "Две страницы рядом"},
      {"Show overview of all pages", "Все страницы"},
      {"Print", "Печать"},
      {"Page setup", "Параметры страницы"},
  };
  for (QAction* action : preview.findChildren<QAction*>()) {
    for (const auto& [english, russian] : kTexts) {
      // Compares with the translated key, so a match is found whether or not a Qt translation is
      // installed. Without one, translate returns the English key itself.
      if (action->text() != QCoreApplication::translate("QPrintPreviewDialog", english)) continue;
      action->setText(QString::fromUtf8(russian));
      action->setToolTip(action->text());
    }
  }
  // Runs after the renaming because it copies the action texts, by then Russian, to the buttons.
  // Separators have no text and are skipped.
  for (QAction* action : toolbar.actions())
    if (QWidget* button = toolbar.widgetForAction(action); button && !action->text().isEmpty())
      button->setAccessibleName(action->text());
  if (auto* zoom = toolbar.findChild<QComboBox*>()) zoom->setAccessibleName(QStringLiteral("Масштаб"));
  for (QLineEdit* page : toolbar.findChildren<QLineEdit*>()) {
    // An editable combo box contains a line edit of its own, which must not be named as the page
    // number.
    if (page->parentWidget()->inherits("QComboBox")) continue;
    page->setAccessibleName(QStringLiteral("Номер страницы"));
    // When the page box sits in a container of its own, the container gets the same name; the
    // toolbar itself must not.
    if (page->parentWidget() != &toolbar) page->parentWidget()->setAccessibleName(page->accessibleName());
  }
}

}  // namespace

RegisterPrintPreview::RegisterPrintPreview(QPrinter& printer, RegisterPrintout printout,
                                           widgets::FileDialogs& fileDialogs, widgets::Messages& messages,
                                           QWidget* parent)
    : QPrintPreviewDialog(&printer, parent),
      printer_(printer),
      printout_(std::move(printout)),
      fileDialogs_(fileDialogs),
      messages_(messages) {
  setObjectName(QStringLiteral("RegisterPrintPreview"));
  widgets::SetHelpPage(this, "register_print.html");
  // Reads the member printout_, because the parameter has been moved from by now.
  setWindowTitle(QString::fromStdString("Предварительный просмотр: " + Title(printout_)));
  setAccessibleName(windowTitle());
  SetRegisterPageLayout(printer_);
  printer_.setDocName(QString::fromStdString(Title(printout_)));
  // Qt emits this signal whenever it has to generate the pages, so painting may happen more than
  // once and must give the same result from printout_ each time.
  connect(this, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* printer) { PaintRegister(*printer, printout_); });

  // Qt creates this widget and the toolbar internally, so they are looked up by type, and each is
  // used only if found.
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
    // Added before RussianButtons, so that its pass over the toolbar covers this button too. That
    // pass names it "PDF", and the fuller accessible name set below must come after it.
    toolbar->addAction(actExportPdf);
    RussianButtons(*this, *toolbar);
    if (QWidget* button = toolbar->widgetForAction(actExportPdf)) {
      button->setObjectName(QStringLiteral("btnExportPdf"));
      button->setAccessibleName(QStringLiteral("Экспорт в PDF"));
    }
  }
}

void RegisterPrintPreview::FillScreen() {
  QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  // The geometry puts the window on the parent's screen before it is maximized. The maximized flag
  // is added to the current state, so other state flags stay.
  if (screen) setGeometry(screen->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
}

std::string RegisterPrintPreview::SuggestedPdfName() const {
  // Number 7 of 5 March 2025 gives "Реестр 7 от 05.03.2025.pdf". Unlike the window title, the name
  // has no "№".
  return "Реестр " + printout_.number + " от " + printout_.date.ToText() + ".pdf";
}

void RegisterPrintPreview::ExportPdf() {
  const QString offered = QDir(PdfFolder()).filePath(QString::fromStdString(SuggestedPdfName()));
  const std::optional<std::string> file =
      fileDialogs_.SaveFileName("Экспорт в PDF", offered.toStdString(), "PDF (*.pdf)");
  // No value means that the user chose no file, so nothing is written and no message appears.
  if (!file) return;
  try {
    WriteRegisterPdf(*file, printout_);
  } catch (const PrintoutFileError& e) {
    // The error is handled here, so the preview stays open and the export can be tried again with
    // another file.
    messages_.Error(e.what());
  }
}

void ShowRegisterPreview(const RegisterPrintout& printout, widgets::FileDialogs& fileDialogs,
                         widgets::Messages& messages, QWidget* parent, const PreviewRunner& run) {
  // Declared before the preview and therefore destroyed after it, as the preview refers to the
  // printer throughout its life.
  QPrinter printer(QPrinter::HighResolution);
  RegisterPrintPreview preview(printer, printout, fileDialogs, messages, parent);
  preview.FillScreen();
  // A given runner replaces the modal loop; an empty one leads to exec(). Either way the preview
  // is destroyed on return, so a runner must not keep a reference to it.
  if (run) {
    run(preview);
  } else {
    preview.exec();
  }
}

}  // namespace registers
