/*
 * Decodes a file's text to UTF-8 and hands it to PutTextOnClipboard, which ignores empty text, so
 * an empty result leaves the clipboard as it was.
 */
#include "core/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/recode.h"
#include "framework/data/cp1251.h"

namespace core {

void PutTextOnClipboard(const QString& w) {
  if (w.isEmpty()) return;
  QGuiApplication::clipboard()->setText(w, QClipboard::Clipboard);
}

void CopyFileToClipboard(const std::filesystem::path& path) {
  const std::string utf8 = cp1251::ToUtf8(ReadFileAsCrlfText(path));
  PutTextOnClipboard(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace core
