// The window of "Проверить реестр": the findings of the check, captioned
// with the check's title, one finding a paragraph in a read-only text box,
// with "Копировать" (every finding to the clipboard, one a line) and
// "Закрыть". It sizes itself to its findings, within the screen's available
// area: a finding wider than that wraps, more findings than fit scroll, and
// none is cut. The caller fills it, shows it modally and frees it.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace registers {

class RegisterCheckWindow : public QDialog {
  Q_OBJECT

 public:
  explicit RegisterCheckWindow(QWidget* parent = nullptr);

  void SetFindings(const std::string& caption, const std::vector<std::string>& findings);

  QPlainTextEdit* memFindings = nullptr;
  QPushButton* btnCopy = nullptr;
  QPushButton* btnClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CopyFindings();
  // The size that shows every finding on one line, within the screen.
  QSize FittingSize() const;
};

}  // namespace registers
