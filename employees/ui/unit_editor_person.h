// The employee editor: a modal dialog of the size its content needs (not
// resizable by the user) with one employee's personal data, identity
// document, registered address and card, in four framed groups whose fields
// start at one x. It fills itself from values and hands its values back; the caller
// reads them after the dialog closed with Save and writes the table itself.
//
// The six dictionary lookups list the dictionary tables of the program folder
// (BindDictionaries); each holds the key of its chosen entry (CVALUE, ICODE or
// RGN_ID) and never moves its table. The rules of editor_rules.h drive the
// window: a change of the document type, of the citizenship or of the
// settlement name runs its event there, whether the user or Fill made it,
// and the window shows what the rule decided — the residency letter, the
// required look (the system tooltip colour, QPalette::ToolTipBase) or the
// white look of SNILS, the department code and the settlement type, the
// department code's label and box shown or hidden (the window then takes
// the height it needs, leaving no empty band), the department code emptied
// by a new document type.
//
// Keys: Enter moves the focus to the next control (also out of the two
// multi-line boxes, which hold no line breaks); on a button it presses the
// button, and no button is pressed by Enter elsewhere. Esc and "Отмена"
// close with Cancel. "Сохранить" closes with Save
// only when ValidateEmployee finds nothing; otherwise the whole message is
// shown in one information box and everything stays as typed.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "employees/editor_rules.h"
#include "employees/employee_values.h"
#include "engine/dbf_dataset.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class DateBox;
class LookupBox;
class Messages;
}  // namespace widgets

namespace employees {

class MemoBox;

class Tform_editor_person : public QDialog {
  Q_OBJECT

 public:
  // messages: where the validation message goes; null means message boxes
  // owned by the editor. REQUIRES: a non-null messages outlives the editor.
  explicit Tform_editor_person(widgets::Messages* messages = nullptr, QWidget* parent = nullptr);
  ~Tform_editor_person() override;

  // Opens the six dictionary tables of programDir ("dict_*.dbf") with the
  // application's table settings; the lookups then list their entries in
  // table order, none chosen. The tables close with the window. Table
  // errors (a missing dictionary) propagate.
  void BindDictionaries(const std::string& programDir);

  // Sets the controls from values in the editor's filling order: family
  // name, first name, patronymic, sex, birth date, place of birth, phone,
  // SNILS, document type, series, number, department code, date of issue,
  // issuer, citizenship, region, district, city, settlement name, settlement
  // type, street, street type, house, building, flat, card type, account,
  // Latin first name, Latin family name. The events fire on the way, so the
  // department code survives (it is set after the document type) and the
  // residency box shows the rule's letter, not values.citizen. A key that
  // its dictionary does not list leaves the lookup empty. A text longer than
  // its box's limit is shown whole, the limit widened to it.
  void Fill(const EmployeeValues& values);

  // The controls' values: texts as typed (UTF-8), the chosen keys, the
  // residency letter shown.
  EmployeeValues Values() const;
  // Values() with the looks the rules have set.
  EditorState State() const;

  // Whether a dictionary lists an entry with key (exact match); false
  // before BindDictionaries.
  bool HasEntry(Dictionary dictionary, const data::Value& key);

  // The residency rule on the current choices, shown on the controls.
  void UpdateResidency();
  // True when the entries may be saved; otherwise shows the problems in one
  // information box and returns false.
  bool ValidateEmployee();

  // Group "Сотрудник".
  QGroupBox* grpPerson = nullptr;
  QLineEdit* edtLAST_NAME = nullptr;
  QLineEdit* edtFIRST_NAME = nullptr;
  QLineEdit* edtSECOND_NAM = nullptr;
  widgets::LookupBox* lcbDICT_SEX = nullptr;
  widgets::DateBox* dedBIRTHDAY = nullptr;
  MemoBox* memBIRPLC = nullptr;
  QLineEdit* edtPHONE1 = nullptr;
  QLineEdit* edtSNILS = nullptr;
  // Group "Документ удостоверяющий личность".
  QGroupBox* grpDocument = nullptr;
  widgets::LookupBox* lcbDICT_TYPEDOC = nullptr;
  QLineEdit* edtDOC_SER = nullptr;
  QLineEdit* edtDOC_NUM = nullptr;
  QLabel* cxLabel17 = nullptr;  // "Код подразд.:"
  QLineEdit* edtDOC_PODR = nullptr;
  widgets::DateBox* dedDOC_WHEN = nullptr;
  MemoBox* memDOC_WHO = nullptr;
  widgets::LookupBox* lcbDICT_COUNTRY = nullptr;
  QLineEdit* edtCITIZEN = nullptr;
  // Group "Адрес регистрации".
  QGroupBox* grpAddress = nullptr;
  widgets::LookupBox* lcbDICT_REGION = nullptr;
  QLineEdit* edtREGION = nullptr;
  QLineEdit* edtCITY = nullptr;
  QLineEdit* edtPLACE = nullptr;
  widgets::LookupBox* lcbDICT_TYPEPLACE = nullptr;
  QLineEdit* edtSTREET = nullptr;
  widgets::LookupBox* lcbDICT_TYPESTREET = nullptr;
  QLineEdit* edtHOUSE = nullptr;
  QLineEdit* edtBODY = nullptr;
  QLineEdit* edtFLAT = nullptr;
  // Group "Карта".
  QGroupBox* grpCard = nullptr;
  QComboBox* cmbCARD_TYPE = nullptr;
  QLineEdit* edtACCNUM = nullptr;
  QLineEdit* edtEFNAME = nullptr;
  QLineEdit* edtENAME = nullptr;
  // Bottom bar.
  QPushButton* btnSave = nullptr;
  QPushButton* btnCancel = nullptr;

  // The dictionary tables behind the lookups.
  TDbfDataSet DICT_SEX;
  TDbfDataSet DICT_TYPEDOC;
  TDbfDataSet DICT_COUNTRY;
  TDbfDataSet DICT_REGION;
  TDbfDataSet DICT_TYPEPLACE;
  TDbfDataSet DICT_TYPESTREET;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct DictionaryParts;
  DictionaryParts Parts(Dictionary dictionary);
  // Runs one rule over the rules' state (with the department code as typed)
  // and shows what it decided.
  template <class Rule>
  void Follow(Rule rule);
  void ShowRuleState();
  // The window's size := what its content needs.
  void FitToContents();
  void btnSaveClick();

  std::unique_ptr<widgets::Messages> ownMessages_;
  widgets::Messages* messages_;
  EditorState rules_;  // the choices the rules saw last and what they decided
};

// Builds the groups, labels and controls of form (unit_editor_person_layout.cpp).
void BuildEditorPersonLayout(Tform_editor_person& form);

}  // namespace employees
