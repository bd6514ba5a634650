// The commands of the employee page and the archive page: the mark (toggle,
// mark all, clear all, with the progress window), moving an employee to the
// archive and back, deleting an archived one, and the lists' keys and
// clicks. Each question is asked through the message interface; No changes
// nothing. Errors of the table layer (a record locked by another copy) are
// not caught: the command stops and the general error box shows them; a
// mark-all stopped so leaves the records it has done changed.
#pragma once

#include <functional>

#include "core/command_context.h"

class QWidget;

namespace widgets {
class DbGrid;
}

namespace employees {

inline constexpr const char* kArchiveQuestion = "Переместить в архив?";
inline constexpr const char* kReturnQuestion = "Вернуть в список работающих?";
inline constexpr const char* kDeleteQuestion = "Удалить текущего сотрудника из справочника?";
class EmployeeCommands {
 public:
  static constexpr int kArchivePage = 1;

  // selectionButton (btnPersonalSelection) is disabled while marks are set
  // or cleared for all. REQUIRES: ctx and the widgets outlive this object.
  EmployeeCommands(core::CommandContext& ctx, widgets::DbGrid& employeeGrid, widgets::DbGrid& archiveGrid,
                   QWidget* selectionButton = nullptr);

  // The editor commands (new and edit), run by "Новый", Enter and a double
  // click; until set they do nothing.
  void SetEditorCommands(std::function<void()> newEmployee, std::function<void()> editEmployee);

  void PersonalNew();  // says that an organization must exist first
  void PersonalEdit();
  void PersonalCheck();  // the archive's mark when the archive page is shown
  void PersonalCheckAll();
  void PersonalUnCheckAll();
  void PersonalAddToArchive();
  void PersonalBack();
  void PersonalDelete();

  // The lists' input: Enter, Space, Del; a click on the mark column; a
  // double click elsewhere.
  void EmployeeGridKey(int key);
  void ArchiveGridKey(int key);
  void GridCellClicked(widgets::DbGrid& grid, int row, int column);
  void GridCellDoubleClicked(widgets::DbGrid& grid, int row, int column);

 private:
  // The view of the page shown: the archive's on the archive page, else the
  // employee view.
  data::DataSet& PageView();
  void MarkAll(bool marked);

  core::CommandContext& ctx_;
  widgets::DbGrid& employeeGrid_;
  widgets::DbGrid& archiveGrid_;
  QWidget* selectionButton_;
  std::function<void()> newEmployee_;
  std::function<void()> editEmployee_;
};

}  // namespace employees
