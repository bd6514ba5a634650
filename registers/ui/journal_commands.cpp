#include "registers/ui/journal_commands.h"

#include "framework/widgets/messages.h"

namespace registers {

void JournalCommands::JournNew() {
  if (ctx_.main.Dm().PS_OPTIONS.IsEmpty()) {
    ctx_.messages.Info(core::kNoOrganization);
    return;
  }
  if (newRegister_) newRegister_();
}

}  // namespace registers
