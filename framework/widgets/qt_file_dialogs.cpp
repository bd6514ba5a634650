/*
 * Runs Qt's file dialogs and returns the chosen path as UTF-8 text; the empty path Qt gives for a
 * cancelled dialog becomes nullopt.
 */
#include "framework/widgets/qt_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QString>

namespace widgets {

namespace {

std::optional<std::string> Chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

QWidget* QtFileDialogs::Parent() const {
  // Asked anew for each dialog, since the modal window on top can change between calls; owner_
  // serves only when none is open.
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : owner_;
}

std::optional<std::string> QtFileDialogs::OpenFileName(const std::string& initialDir) {
  return Chosen(QFileDialog::getOpenFileName(Parent(), QString(), QString::fromStdString(initialDir)));
}

std::optional<std::string> QtFileDialogs::SaveFileName(const std::string& caption, const std::string& suggested,
                                                       const std::string& filter) {
  return Chosen(QFileDialog::getSaveFileName(Parent(), QString::fromStdString(caption),
                                             QString::fromStdString(suggested), QString::fromStdString(filter)));
}

}  // namespace widgets
