// The journal's XML commands: "Импорт реестра из XML…" (a payroll crediting
// list loaded into a new register of the current organization,
// exchange/payroll_register.h, then opened in the editor for a look before
// export) and "Новый реестр из незачисленных" of the "Экспорт" menu (the
// rows of the current register the bank did not credit in a new register,
// registers/credit_resend.h). A refusal is shown in the error box and
// writes nothing; after a new register the journal is read again with it
// as its current one.
#pragma once

#include <functional>

#include "core/command_context.h"

namespace exchange {

class RegisterXmlCommands {
 public:
  // editCurrent opens the journal's current register in the editor.
  // REQUIRES: ctx outlives this object.
  RegisterXmlCommands(core::CommandContext& ctx, std::function<void()> editCurrent)
      : ctx_(ctx), editCurrent_(std::move(editCurrent)) {}

  void ImportRegisterXml();
  void ResendUncredited();

  // The clock of "today" (tests). REQUIRES: outlives this object.
  void SetClock(const core::Clock& clock) { clock_ = &clock; }

 private:
  void ShowRegister(std::int32_t id);

  core::CommandContext& ctx_;
  std::function<void()> editCurrent_;
  const core::Clock* clock_ = &core::SystemClock();
};

}  // namespace exchange
