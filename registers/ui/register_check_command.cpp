/*
 * Checks the journal's current register, logs a summary and shows the findings, if there are any,
 * through the given function or a modal list.
 */
#include "registers/ui/register_check_command.h"

#include "framework/widgets/unit_person_list.h"
#include "registers/register_check.h"

namespace registers {

void CheckCurrentRegister(core::CommandContext& ctx, const FindingsShower& show) {
  data::DataSet& journal = ctx.main.VD_HEAD;
  if (!journal.Active() || journal.IsEmpty()) return;
  const RegisterCheck check = CheckStoredRegister(ctx.main.Dm(), journal);
  // Logged before the test for findings, so a check that finds nothing still leaves a line.
  ctx.info.AddInfoLine(CheckSummary(check));
  if (check.findings.empty()) return;
  const std::string caption = CheckTitle(check.header);
  if (show) {
    show(caption, check.findings);
    return;
  }
  widgets::Tform_person_list list(ctx.owner);
  list.setWindowTitle(QString::fromStdString(caption));
  list.setAccessibleName(list.windowTitle());
  list.SetLines(check.findings);
  list.exec();
}

}  // namespace registers
