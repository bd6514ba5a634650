// The four enabling rules of the main window. Each counts one view as the
// table layer gives it (filter applied, deleted records hidden): a count of
// 0 disables every control of the rule, 1 or more enables every one. Only
// the buttons and menu items are switched; the actions behind them stay
// enabled, so the always-enabled "Новый" context-menu items keep working.
#include <QAction>
#include <QToolButton>
#include <initializer_list>

#include "framework/widgets/drop_down_button.h"
#include "framework/widgets/lookup_box.h"
#include "mainwindow/unit_main.h"

namespace mainwindow {
namespace {

// A count of at least one, without counting: an open view with a current
// record holds one (the rule runs after every post, and the exact count of
// a filtered view reads every record it passes).
bool HasRecords(const data::DataSet& view) { return view.Active() && !view.IsEmpty(); }

void Switch(bool on, std::initializer_list<QWidget*> controls, std::initializer_list<QAction*> items) {
  for (QWidget* c : controls) c->setEnabled(on);
  for (QAction* i : items) i->setEnabled(on);
}

}  // namespace

void Tform_main::PS_OPTIONSAfterScroll() {
  if (!main_ || !main_->Dm().PS_OPTIONS.Active()) return;
  Switch(HasRecords(main_->Dm().PS_OPTIONS), {w_.lcbPS_OPTIONS, w_.btnPersonalNewRecord, w_.btnReestrNew}, {});
}

void Tform_main::UpdateEmployeeButtons() {
  if (!main_) return;
  Switch(HasRecords(main_->PS_DATABASE1),
         {w_.btnPersonalSelection, w_.btnPersonalSearch, w_.btnPersonalEdit, w_.btnPersonalReestrList,
          w_.btnPersonalAddToArchive, w_.btnPersonalExport},
         {w_.popbtnPersonalEdit, w_.popbtnPersonalAddToArchive, w_.popbtnPersonalShowReestr});
}

void Tform_main::UpdateArchiveButtons() {
  if (!main_) return;
  Switch(HasRecords(main_->PS_DATABASE2), {w_.btnPersonalBack, w_.btnPersonalEdit2, w_.btnPersonalDelete},
         {w_.popbtnPersonalBack, w_.popbtnPersonalEdit2, w_.popbtnPersonalDelete});
}

void Tform_main::UpdateJournalButtons() {
  if (!main_) return;
  Switch(HasRecords(main_->VD_HEAD), {w_.btnCopyReestr, w_.btnReestrEdit, w_.btnReestrDelete, w_.btnReestrExport},
         {w_.popbtnJournEdit, w_.popbtnJournDelete, w_.popbtnJournCopy});
}

}  // namespace mainwindow
