// The register journal's commands: "Новый", "Редактировать" (also Enter
// and a double-click on the list), "Копировать" and "Удалить", and the
// crediting export "Реестр на зачисление денежных средств" of the
// "Экспорт" menu. Each acts on the journal view's current register (the
// list's focused row); with an empty list Edit, Copy, Delete and the export
// do nothing.
//
// New: the editor opens as "Новый реестр" on today's date, no rows, no
// residence, unlocked. Copy: "Новый реестр" filled from the current
// register (date, purpose, КВД, residence, rows with their amounts),
// unlocked, Save enabled at once. On Save both write a new register of the
// current organization (register_store.h: the next ID over all
// organizations, the next number of the organization and the editor's date,
// an empty export stamp). Without an organization both say
// core::kNoOrganization and write nothing.
// Edit: "Редактирование реестра № N от dd.mm.yyyy", locked, filled from the
// register; on Save its header is rewritten (ID, number and export stamp
// kept) and its rows replaced.
// After a save the journal is read again, the register saved is its current
// one and the list takes the focus. When another copy of the program holds
// the tables past the store's wait, the message says so and the editor
// comes back with everything in it; the same, with the store's Russian
// message, when the write failed part-way (the stored registers are then as
// they were). Cancel writes nothing.
// Delete asks "Удалить реестр № N от dd.mm.yyyy"; Yes removes its rows,
// then its header, under the same lock and as one write; a busy lock or a
// failed write is shown in the error box and deletes nothing. The journal is
// read again afterwards.
// The export asks before a repeated export, logs to the information window
// and stamps the register (exchange/credit_register.h); an error of the file
// is shown in the error box, the register not stamped.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "core/allocation_lock.h"
#include "core/command_context.h"
#include "core/info_log.h"

namespace widgets {
class DbGrid;
}

namespace registers {

class Tform_zpreestr_editor;

class JournalCommands {
 public:
  // Runs the editor modally; true when it closed with Save. Tests replace it.
  using EditorRunner = std::function<bool(Tform_zpreestr_editor&)>;

  // journalGrid (cxGridReestr) takes the focus after a save; may be null.
  // REQUIRES: ctx and the grid outlive this object.
  explicit JournalCommands(core::CommandContext& ctx, widgets::DbGrid* journalGrid = nullptr);

  void SetEditorRunner(EditorRunner run) { runEditor_ = std::move(run); }
  // Puts an exported file's text on the clipboard; empty skips the step.
  void SetClipboardWriter(std::function<void(const std::filesystem::path&)> write) {
    writeClipboard_ = std::move(write);
  }
  // The clock of "today" and of the export stamp. REQUIRES: outlives this object.
  void SetClock(const core::Clock& clock) { clock_ = &clock; }
  // How long a save waits for another copy's allocation lock.
  void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

  void JournNew();
  void JournEdit();
  void JournCopy();
  void JournDelete();
  void N3Click();  // "Реестр на зачисление денежных средств"

  // The list's keys: Enter opens the current register.
  void JournalGridKey(int key);

 private:
  bool HasOrganization();
  bool HasRegister();
  // Runs the editor until it is cancelled or save() succeeds; true when saved.
  template <class Save>
  bool RunAndSave(Tform_zpreestr_editor& editor, Save save);
  void CreateFrom(Tform_zpreestr_editor& editor);
  void ShowSaved(std::int32_t id);

  core::CommandContext& ctx_;
  widgets::DbGrid* journalGrid_;
  EditorRunner runEditor_;
  std::function<void(const std::filesystem::path&)> writeClipboard_;
  const core::Clock* clock_;
  std::chrono::milliseconds lockWait_ = core::kAllocationLockWait;
};

}  // namespace registers
