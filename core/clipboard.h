// Putting text on the desktop clipboard as Unicode text.
//
// Needs a running QGuiApplication (or QApplication). The application holds
// the clipboard only for the moment of placing the text.
#pragma once

#include <QString>

namespace core {

// Puts w on the clipboard. An empty w does nothing: the clipboard keeps what
// it held.
void PutTextOnClipboard(const QString& w);

}  // namespace core
