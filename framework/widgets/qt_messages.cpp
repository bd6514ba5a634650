#include "framework/widgets/qt_messages.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QString>

namespace widgets {
namespace {

// The room a title bar needs beside its caption: the window's icon and its
// buttons.
constexpr int kTitleBarExtra = 140;

// Widens box so that its title bar shows the whole caption (a message box
// sizes itself to its text alone): a row of that width below its content.
void FitCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont title = box.font();
  title.setBold(true);  // title bars draw their caption bold at most
  const int width = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarExtra;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

QMessageBox::StandardButton Show(QWidget* owner, QMessageBox::Icon icon, const std::string& text,
                                 QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QString::fromUtf8(kMessageCaption), QString::fromStdString(text), buttons, owner);
  FitCaption(box);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtMessages::Info(const std::string& text) { Show(owner_, QMessageBox::Information, text, QMessageBox::Ok); }

void QtMessages::Notice(const std::string& text) { Show(owner_, QMessageBox::Question, text, QMessageBox::Ok); }

bool QtMessages::Question(const std::string& text) {
  return Show(owner_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtMessages::Error(const std::string& text) { Show(owner_, QMessageBox::Critical, text, QMessageBox::Ok); }

}  // namespace widgets
