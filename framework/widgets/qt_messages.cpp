/*
 * Each message runs one modal QMessageBox through Show; the methods differ only in icon and
 * buttons. exec() returns when the box is closed but runs its own event loop, so timers and
 * repaints go on meanwhile.
 */
#include "framework/widgets/qt_messages.h"

#include <QMessageBox>
#include <QString>

namespace widgets {
namespace {

QMessageBox::StandardButton Show(QWidget* owner, QMessageBox::Icon icon,
                                 const std::string& text,
                                 QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QString::fromUtf8(kMessageCaption),
                  QString::fromStdString(text), buttons, owner);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtMessages::Info(const std::string& text) {
  Show(owner_, QMessageBox::Information, text, QMessageBox::Ok);
}

void QtMessages::Notice(const std::string& text) {
  Show(owner_, QMessageBox::Question, text, QMessageBox::Ok);
}

bool QtMessages::Question(const std::string& text) {
  // Compared with Yes, so leaving the box in some other way counts as a refusal.
  return Show(owner_, QMessageBox::Question, text,
              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtMessages::Error(const std::string& text) {
  Show(owner_, QMessageBox::Critical, text, QMessageBox::Ok);
}

}  // namespace widgets
