/*
 * Converts each stamped log line from UTF-8 and appends it as a paragraph.
 */
#include "mainwindow/info_window.h"

#include <QPlainTextEdit>

namespace mainwindow {

void InfoWindowSink::AddInfoLine(const std::string& text) {
  memInfo_->appendPlainText(QString::fromStdString(core::InfoLine(text, clock_.Now())));
}

}  // namespace mainwindow
