#include "framework/widgets/qt_file_dialogs.h"

#include <QFileDialog>
#include <QString>

namespace widgets {

std::optional<std::string> QtFileDialogs::OpenFileName(const std::string& initialDir) {
  QString path = QFileDialog::getOpenFileName(owner_, QString(), QString::fromStdString(initialDir));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace widgets
