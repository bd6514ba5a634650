// The employee picker of the register editor: a modal window listing the
// current organization's employees that may join the register
// (picker_source.h) in memPS_DATABASE, with a mark per row.
//
// The list (cxGrid1): the mark, "Фамилия", "Имя", "Отчество", "ДР", "Рез",
// "Номер счета", "Тип карты"; sorted by the family name, incremental search
// on it, the number of rows in the footer; marked rows painted pale yellow
// ($CCFFFF) unless selected. A click on the mark, Space, and the button
// "Выделение" (or the first item of its menu) toggle the current row's mark;
// the menu also marks all and clears all, after which the current row is
// the one it was. Marking never makes a row; with an empty list nothing
// happens.
//
// "Добавить выделенные" walks the list in its own order (not the grid's)
// and gives every marked employee the register does not hold yet
// (row_prefix_index.h) a row with empty amounts, then puts the editor's grid
// on its first row and reports EmployeesAdded. The progress window counts
// the listed employees meanwhile. The picker stays open with its marks, so
// adding again adds nothing twice. Esc closes it.
#pragma once

#include <QDialog>
#include <vector>

#include "framework/data/mem_table.h"
#include "registers/picker_source.h"

class QAction;
class QPushButton;

namespace widgets {
class DbGrid;
class DropDownButton;
}  // namespace widgets

namespace registers {

class RegisterRowsGrid;

inline constexpr const char* kPickerTitle = "Подбор сотрудников в реестр";

class Tform_zpreestr_editor_add : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 500;
  enum Column { kMark, kLastName, kFirstName, kSecondNam, kBirthday, kCitizen, kNCard, kCknNum };

  // target: the editor's rows, which "Добавить выделенные" extends.
  // REQUIRES: target outlives the picker.
  explicit Tform_zpreestr_editor_add(RegisterRowsGrid& target, QWidget* parent = nullptr);
  ~Tform_zpreestr_editor_add() override;

  // Empties the list and fills it with employees, unmarked, in this order;
  // the grid goes to its first row.
  void Fill(const std::vector<PickerEmployee>& employees);

  // The current row's mark toggled; every mark set / cleared.
  void ToggleMark();
  void MarkAll(bool marked);
  // "Добавить выделенные".
  void AddMarked();
  // The number of marked employees.
  int MarkedCount();

  data::MemTable memPS_DATABASE;
  widgets::DropDownButton* btnCheckRecord = nullptr;
  QAction* actCheck = nullptr;     // "Выделить / снять выделение"
  QAction* actCheckAll = nullptr;  // "Выделить всех"
  QAction* actUnCheckAll = nullptr;  // "Снять всё выделение"
  QPushButton* btnNewRecord = nullptr;
  widgets::DbGrid* cxGrid1 = nullptr;

 signals:
  void EmployeesAdded();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  RegisterRowsGrid& target_;
};

}  // namespace registers
