// The list window: "Список сотрудников", a resizable dialog with only a close
// box, centred on the screen, filled by one plain multi-line text box
// (memPersonal) that the user may edit, select and copy from. The caller
// fills it, shows it modally and frees it.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace widgets {

class Tform_person_list : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 454;
  static constexpr int kHeight = 490;

  explicit Tform_person_list(QWidget* parent = nullptr);

  // The text box's text := the lines (UTF-8), one per line.
  void SetLines(const std::vector<std::string>& lines);

  QPlainTextEdit* memPersonal = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace widgets
