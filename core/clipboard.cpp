/*
 * Places text on the desktop clipboard; UTF-8 callers are converted to QString first, so one check
 * makes empty text leave the clipboard unchanged.
 */
#include "core/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/clipboard_text.h"

namespace core {

void PutTextOnClipboard(const QString& w) {
  if (w.isEmpty()) return;
  QGuiApplication::clipboard()->setText(w, QClipboard::Clipboard);
}

void PutTextOnClipboardUtf8(const std::string& utf8) {
  PutTextOnClipboard(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace core
