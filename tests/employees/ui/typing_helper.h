// Typing any text into a widget as key presses, one character each (the
// test library's own key clicks take ASCII only).
#pragma once

#include <QString>

class QWidget;

namespace test {

// Sends a key press and release carrying each character of text to widget.
void Type(QWidget* widget, const QString& text);
inline void Type(QWidget* widget, const char* utf8) { Type(widget, QString::fromUtf8(utf8)); }

}  // namespace test
