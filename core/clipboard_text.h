// Putting a UTF-8 text on the desktop clipboard, declared without Qt for
// the window-free headers (core/command_context.h); see core/clipboard.h.
#pragma once

#include <string>

namespace core {

// PutTextOnClipboard of the text. REQUIRES: a running QGuiApplication.
void PutTextOnClipboardUtf8(const std::string& utf8);

}  // namespace core
