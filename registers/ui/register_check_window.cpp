/*
 * Shows a list of findings in a read-only text box and sizes the dialog to them. SetFindings must
 * run before the window is shown: it fills the title and the text, then FittingSize measures both.
 * showEvent only centres the window, so the size it uses is the one set there.
 */
#include "registers/ui/register_check_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/widgets/help_page.h"
#include "framework/widgets/screen_centre.h"

namespace registers {
namespace {

// The share of the screen's available area the window may take at most.
constexpr double kScreenShare = 0.9;
// Applied before the screen limit, so the limit wins on a small screen: with 500 pixels available,
// the width is 450, not 480.
constexpr int kMinimumWidth = 480;

}  // namespace

// CustomizeWindowHint switches off the default title bar buttons, so only the hints listed after
// it apply: title, system menu and close.
RegisterCheckWindow::RegisterCheckWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("RegisterCheckWindow"));
  widgets::SetHelpPage(this, "register_check.html");
  memFindings = new QPlainTextEdit(this);
  memFindings->setObjectName(QStringLiteral("memFindings"));
  memFindings->setReadOnly(true);
  memFindings->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A word longer than the line is broken inside, so even a finding without spaces stays visible
  // without horizontal scrolling.
  memFindings->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  btnCopy = new QPushButton(QStringLiteral("Копировать"), this);
  btnCopy->setObjectName(QStringLiteral("btnCopy"));
  btnCopy->setToolTip(QStringLiteral("Скопировать все замечания в буфер обмена"));
  btnClose = new QPushButton(QStringLiteral("Закрыть"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setDefault(true);
  connect(btnCopy, &QPushButton::clicked, this, &RegisterCheckWindow::CopyFindings);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnCopy);
  buttons->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memFindings, 1);
  layout->addLayout(buttons);
}

void RegisterCheckWindow::SetFindings(const std::string& caption, const std::vector<std::string>& findings) {
  setWindowTitle(QString::fromStdString(caption));
  memFindings->setAccessibleName(windowTitle());
  QStringList texts;
  for (const std::string& line : findings) texts << QString::fromStdString(line);
  // Each newline starts a new text block. FittingSize relies on this when it walks the blocks for
  // the widest line and counts them for the height.
  memFindings->setPlainText(texts.join(QLatin1Char('\n')));
  // Comes last because the size is measured from the title and text just set.
  resize(FittingSize());
}

QSize RegisterCheckWindow::FittingSize() const {
  const QFontMetrics metrics = memFindings->fontMetrics();
  int widest = metrics.horizontalAdvance(windowTitle()) + 120;  // the caption beside the title bar's buttons
  for (QTextBlock block = memFindings->document()->begin(); block.isValid(); block = block.next())
    widest = std::max(widest, metrics.horizontalAdvance(block.text()));
  // At least three lines, so that a single short finding does not give a flat box.
  const int lines = std::max(memFindings->blockCount(), 3);
  const QMargins margins = layout()->contentsMargins();
  // The text box's frame, its document's margins and a vertical scroll
  // bar's width around the text.
  const int boxExtra = 2 * memFindings->frameWidth() + 2 * static_cast<int>(memFindings->document()->documentMargin()) +
                       memFindings->verticalScrollBar()->sizeHint().width();
  // With a widest line of 600, a boxExtra of 30 and side margins of 9 each, the width is 648.
  const int width = widest + boxExtra + margins.left() + margins.right();
  // Counts one line per finding. When the screen limit narrows the window, findings wrap to more
  // lines than counted here and the text box scrolls.
  const int height = lines * metrics.lineSpacing() + boxExtra + layout()->spacing() + btnClose->sizeHint().height() +
                     margins.top() + margins.bottom();
  QSize size(std::max(width, kMinimumWidth), height);
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // boundedTo limits width and height separately. An available area of 1920 by 1040 allows 1728 by
  // 936, so a window of 2000 by 300 becomes 1728 by 300.
  if (screen) size = size.boundedTo(screen->availableGeometry().size() * kScreenShare);
  return size;
}

void RegisterCheckWindow::CopyFindings() { QApplication::clipboard()->setText(memFindings->toPlainText()); }

void RegisterCheckWindow::showEvent(QShowEvent* event) {
  // The base class runs first, so that its own handling of the show event cannot move the window
  // after it is centred.
  QDialog::showEvent(event);
  widgets::CentreOnScreen(*this);
}

}  // namespace registers
