/*
 * Builds a dialog whose text box fills the whole client area, and centres it again at every
 * showing.
 */
#include "framework/widgets/unit_person_list.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "framework/widgets/screen_centre.h"

namespace widgets {

// CustomizeWindowHint drops the default title-bar buttons, so only the hints named beside it
// count.
Tform_person_list::Tform_person_list(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("form_person_list"));
  setWindowTitle(QStringLiteral("Список сотрудников"));
  memPersonal = new QPlainTextEdit(this);
  memPersonal->setObjectName(QStringLiteral("memPersonal"));
  memPersonal->setAccessibleName(windowTitle());
  // Keeps each line on one row; long ones scroll sideways.
  memPersonal->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memPersonal);
  resize(kWidth, kHeight);
}

void Tform_person_list::SetLines(const std::vector<std::string>& lines) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) texts << QString::fromStdString(line);
  // Replaces the whole text, the user's edits and undo history included; no lines give an empty
  // box.
  memPersonal->setPlainText(texts.join(QLatin1Char('\n')));
}

void Tform_person_list::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(*this);
}

}  // namespace widgets
