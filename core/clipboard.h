// Putting text on the desktop clipboard as Unicode text.
//
// Needs a running QGuiApplication (or QApplication). The application holds
// the clipboard only for the moment of placing the text.
#pragma once

#include <QString>
#include <filesystem>

namespace core {

// Puts w on the clipboard. An empty w does nothing: the clipboard keeps what
// it held.
void PutTextOnClipboard(const QString& w);

// Puts the text of a file written in code page 1251 on the clipboard: its
// lines, each followed by CR LF, as Unicode text.
// Throws FileError naming the file when it cannot be read.
void CopyFileToClipboard(const std::filesystem::path& path);

}  // namespace core
