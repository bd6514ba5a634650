/*
 * Runs the check on the journal's current register and routes its result: the summary is always
 * logged, then either repeated as a notice or followed by the findings.
 */
#include "registers/ui/register_check_command.h"

#include "framework/seams/messages.h"
#include "registers/register_check.h"
#include "registers/ui/register_check_window.h"

namespace registers {

void CheckCurrentRegister(core::CommandContext& ctx, const FindingsShower& show) {
  data::DataSet& journal = ctx.main.VD_HEAD;
  if (!journal.Active() || journal.IsEmpty()) return;
  const RegisterCheck check = CheckStoredRegister(ctx.main.Dm(), journal);
  ctx.info.AddInfoLine(CheckSummary(check));
  if (check.findings.empty()) {
    ctx.messages.Info(CheckSummary(check));
    return;
  }
  const std::string caption = CheckTitle(check.header);
  // The default argument is an empty function, which tests false and so leads to the modal window
  // below.
  if (show) {
    show(caption, check.findings);
    return;
  }
  RegisterCheckWindow window(ctx.owner);
  window.SetFindings(caption, check.findings);
  // Must follow SetFindings, which sets the title that is read here.
  window.setAccessibleName(window.windowTitle());
  window.exec();
}

}  // namespace registers
