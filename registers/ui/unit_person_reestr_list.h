// The per-employee register list: "Просмотр реестров по сотруднику", a
// modal window listing every register, of any organization, that holds a
// row of one employee (register_list.h), in memVD_HEAD — filled once when
// it opens, newest date first, then the highest number.
//
// A double-click on a row (or Enter) opens that register in the register
// editor: titled "Редактирование реестра № N от dd.mm.yyyy", its date box
// disabled, locked, the employee's row current, the "КВД:" field neither
// shown nor written, Save disabled at first. On Save the stored header gets
// the editor's date, count, sum, residence and purpose (its number,
// organization, КВД and export stamp stay), the rows are replaced, and the
// list row shows the new values at once. Esc closes the list.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "core/command_context.h"
#include "framework/data/mem_table.h"
#include "registers/register_list.h"

namespace widgets {
class DbGrid;
}

namespace registers {

class Tform_zpreestr_editor;

inline constexpr const char* kPersonRegistersTitle = "Просмотр реестров по сотруднику";

class Tform_person_reestr_list : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 700;
  static constexpr int kHeight = 400;
  enum Column { kDate, kNumber, kCitizen, kCount, kSum, kComment, kId };

  // Runs the editor modally; true when it closed with Save. Tests replace it.
  using EditorRunner = std::function<bool(Tform_zpreestr_editor&)>;

  // REQUIRES: ctx outlives the window.
  Tform_person_reestr_list(core::CommandContext& ctx, EmployeeIdentity who, QWidget* parent = nullptr);
  ~Tform_person_reestr_list() override;

  // The list := entries; the grid goes to its first row.
  void Fill(const std::vector<RegisterListEntry>& entries);
  // Opens the register of the current list row in the editor (see above).
  void OpenRegister();
  void SetEditorRunner(EditorRunner run) { runEditor_ = std::move(run); }
  // Whether a register was saved from the list.
  bool Saved() const { return saved_; }

  data::MemTable memVD_HEAD;
  widgets::DbGrid* cxGrid2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  core::CommandContext& ctx_;
  EmployeeIdentity who_;
  EditorRunner runEditor_;
  bool saved_ = false;
};

}  // namespace registers
