/*
 * Sends synthetic key events synchronously, so the widget has handled them when Type returns.
 */
#include "typing_helper.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace test {

void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // The event's text carries the character, so Cyrillic needs no key code.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

}  // namespace test
