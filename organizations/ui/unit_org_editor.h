// The organization editor: a fixed-size dialog with the organization's name
// and number. It fills itself from values and hands its texts back; the
// caller writes the table. "Сохранить" closes it with OK only when the texts
// pass the directory's checks (a message otherwise, the editor staying open
// with what was typed); "Отмена", the close box and Esc close it with
// Cancel. Enter does not save.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

class QLineEdit;
class QPushButton;

namespace widgets {
class Messages;
}

namespace organizations {

class Tform_org_editor : public QDialog {
  Q_OBJECT

 public:
  // messages: where the checks' messages go; null means message boxes owned
  // by the editor. REQUIRES: a non-null messages outlives the editor.
  explicit Tform_org_editor(widgets::Messages* messages = nullptr, QWidget* parent = nullptr);
  ~Tform_org_editor() override;

  void SetValues(const std::string& name, const std::string& number);
  // The number field is disabled when an existing organization is edited.
  void SetNumberEditable(bool editable);
  std::string Name() const;    // as typed (UTF-8)
  std::string Number() const;  // as typed (UTF-8)

  QLineEdit* edtNAME_ORG = nullptr;
  QLineEdit* edtNUMBERORG = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void btnSaveClick();

  std::unique_ptr<widgets::Messages> ownMessages_;
  widgets::Messages* messages_;
};

}  // namespace organizations
