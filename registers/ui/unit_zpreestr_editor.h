// The register editor: the modal window in which one salary register is put
// together — the header fields (date, purpose of payment, the "КВД:" code),
// the residence of its employees and its rows with their amounts. It works
// on its own rows (the editor's order: the order of loading or adding);
// nothing reaches the tables here: the caller reads the results after the
// window closed with Save and writes them (register_store.h).
//
// Rules (editor_rules.h), applied after every move in the rows, every change
// of the rows or of the residence choice, and whenever the lock is applied:
// the row-delete button needs a row and the lock released, the residence
// choice needs no rows, "Сотрудники" needs a chosen residence and the lock
// released, and the grid edits amounts only while unlocked. The lock
// (btnLock, also Ctrl+K anywhere in the window, which toggles it) is applied
// when the window is shown and whenever it is toggled.
//
// Save starts disabled (the caller may enable it) and is enabled by an
// amount or ВЗС amount changed in the grid, a change typed into "КВД:", a
// deleted row, and the picker's adding; the date and the purpose alone do
// not enable it. "Сохранить" refuses a register without rows or whose sum is
// not above zero (one information box), else closes with Save. Esc asks
// "Закрыть реестр без сохранения?" when there are rows (Yes closes) and does
// nothing without rows; "Отмена" and the close box close without asking.
// "Печать" calls the print handler, in every state.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/dbf_dataset.h"
#include "registers/register_list.h"
#include "registers/register_store.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace widgets {
class DateBox;
class LookupBox;
class Messages;
}  // namespace widgets

namespace registers {

class RegisterRowsGrid;
class Tform_zpreestr_editor_add;

inline constexpr const char* kNewRegisterTitle = "Новый реестр";

class Tform_zpreestr_editor : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMinWidth = 700;
  static constexpr int kMinHeight = 500;

  // Runs the picker modally; tests replace it.
  using PickerRunner = std::function<void(Tform_zpreestr_editor_add&)>;

  // messages: where the questions and refusals go; null means message boxes
  // owned by the editor. REQUIRES: a non-null messages outlives the editor.
  explicit Tform_zpreestr_editor(widgets::Messages* messages = nullptr, QWidget* parent = nullptr);
  ~Tform_zpreestr_editor() override;

  // ---- The operations of the callers.
  // Empties the rows and opens the residence dictionary of programDir;
  // no residence chosen. A missing dictionary raises the engine's error.
  void Prepare(const std::string& programDir);
  // Replaces the rows by the stored rows of register id (register_rows.h);
  // the grid goes to its first row.
  void LoadRows(core::DmTables& dm, std::int32_t id);
  void SetRows(std::vector<RowInput> rows);
  // Shows the bank's result of each row of register id in the column
  // "Результат", the rows not credited coloured.
  void ShowResults(core::DmTables& dm, std::int32_t id);
  int RowCount() const;
  double AmountSum() const;
  // The rows in the editor's order (what is saved) and in the grid's order
  // (what is printed).
  const std::vector<RowInput>& Rows() const;
  std::vector<RowInput> RowsInGridOrder() const;
  // The header as saved: the date, the purpose without leading and trailing
  // blanks, the "КВД:" text and the chosen residence code.
  HeaderInput Header() const;

  data::Date Date() const;
  void SetDate(data::Date date);
  void SetComment(const std::string& comment);
  // Takes "" or one digit 1–5; anything else empties the field.
  void SetKvd(const std::string& kvd);
  // Shows or hides the "КВД:" field with its label.
  void SetKvdShown(bool shown);
  // CVALUE of the chosen residence entry; "" when none is chosen.
  std::string ResidenceCode() const;
  // Chooses the first entry whose CVALUE is code exactly; none when there
  // is no such entry. Returns whether one was chosen.
  bool SetResidenceCode(const std::string& code);
  // The chosen entry's shown text ("Резидент" …), "" when none.
  QString ResidenceText() const;

  bool Locked() const;
  void SetLocked(bool locked);
  bool SaveEnabled() const;
  void SetSaveEnabled(bool enabled);

  // What the picker lists: employees of org read from the employee table.
  // REQUIRES: employees outlives the editor (or the next call).
  void SetEmployeeSource(TDbfDataSet* employees, std::string org);
  void SetPickerRunner(PickerRunner run) { runPicker_ = std::move(run); }
  // Called by "Печать"; until set the button does nothing.
  void SetPrintHandler(std::function<void()> print) { print_ = std::move(print); }

  // Focuses the first row, in the editor's order, whose names equal the
  // employee's and whose account begins with theirs, letter case ignored.
  // Returns whether there is one.
  bool FocusEmployeeRow(const EmployeeIdentity& who);

  // ---- Controls (their component names).
  QGroupBox* grpHeader = nullptr;  // "Заголовок"
  widgets::DateBox* dedReestrDate = nullptr;
  QLineEdit* edtCOMMENT = nullptr;
  QLabel* lblKVD = nullptr;
  QLineEdit* cxKVD = nullptr;
  QGroupBox* grpRows = nullptr;  // "Табличная часть"
  widgets::LookupBox* lcbDICT_RESIDENT = nullptr;
  QToolButton* btnAddRecord = nullptr;
  QToolButton* btnDeleteRecord = nullptr;
  QToolButton* cxButton1 = nullptr;  // "Печать"
  QToolButton* btnLock = nullptr;
  QAction* Action1 = nullptr;  // the lock's action, Ctrl+K
  RegisterRowsGrid* cxGrid1 = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnCancel = nullptr;

  TDbfDataSet DICT_RESIDENT;

  // The button actions, also for tests.
  void btnSaveClick();
  void btnDeleteRecordClick();
  void btnAddRecordClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void ApplyLock();
  void UpdateEnabling();
  void ResidenceChanged();  // notes the chosen entry's code

  std::unique_ptr<widgets::Messages> ownMessages_;
  widgets::Messages* messages_;
  TDbfDataSet* employees_ = nullptr;
  std::string org_;
  std::string residenceCode_;  // CVALUE of the chosen residence entry
  PickerRunner runPicker_;
  std::function<void()> print_;
};

}  // namespace registers
