/*
 * Opens the list of registers that hold the employee view's current person. The identity is read
 * from the view, the list is filled before the runner shows it, and the journal is filtered anew
 * if something was saved.
 */
#include "registers/ui/person_reestr_command.h"

#include "core/catalog/table_catalog.h"
#include "registers/ui/unit_person_reestr_list.h"

namespace registers {

namespace col = tables::col;

void PersonalShowReestr(core::CommandContext& ctx) {
  PersonalShowReestr(ctx, [](Tform_person_reestr_list& list) { list.exec(); });
}

void PersonalShowReestr(core::CommandContext& ctx, const ListRunner& run) {
  TDbfDataSet& view = ctx.main.PS_DATABASE1;
  if (!view.Active() || view.IsEmpty()) return;
  EmployeeIdentity who{view.FieldByName(col::kNCard).AsString(), view.FieldByName(col::kLastName).AsString(),
                       view.FieldByName(col::kFirstName).AsString(), view.FieldByName(col::kSecondNam).AsString()};
  Tform_person_reestr_list list(ctx, who, ctx.owner);
  list.Fill(FillRegisterList(ctx.main.Dm(), who));
  run(list);
  // Saved is asked after the runner returns, so the runner must block until the window is finished
  // with.
  if (list.Saved()) ctx.main.ApplyJournalFilter();
}

}  // namespace registers
