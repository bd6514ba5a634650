// The organization editor: a fixed-size dialog with the organization's name
// and number, and below them the group "Реквизиты для обмена XML" (ИНН,
// КПП, settlement account, contract number and date; all may stay empty
// until an XML file is written). It fills itself from values and hands its
// texts back; the caller writes the tables. "Сохранить" closes it with OK
// only when the texts pass the directory's checks and the details theirs
// (core/org_xml_details.h; the first problem's message otherwise, the editor
// staying open with what was typed); "Отмена", the close box and Esc close
// it with Cancel. Enter does not save.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "core/org_xml_details.h"

class QGroupBox;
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
  void SetXmlDetails(const core::OrgXmlDetails& details);
  // The details as typed, each trimmed. REQUIRES: the editor closed with OK
  // (the contract date is then empty or a date).
  core::OrgXmlDetails XmlDetails() const;

  QLineEdit* edtNAME_ORG = nullptr;
  QLineEdit* edtNUMBERORG = nullptr;
  QGroupBox* grpXmlDetails = nullptr;  // "Реквизиты для обмена XML"
  QLineEdit* edtINN = nullptr;
  QLineEdit* edtKPP = nullptr;
  QLineEdit* edtRS = nullptr;
  QLineEdit* edtDOG_NUM = nullptr;
  QLineEdit* edtDOG_DATE = nullptr;  // dd.mm.yyyy or empty
  QPushButton* btnSave = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void btnSaveClick();
  // The message of the first detail that is wrong, or nullopt.
  std::optional<std::string> XmlDetailsProblem() const;

  std::unique_ptr<widgets::Messages> ownMessages_;
  widgets::Messages* messages_;
};

}  // namespace organizations
