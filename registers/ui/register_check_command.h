// "Проверить реестр" of the journal's "Экспорт" menu: the check before
// sending (registers/register_check.h) of the journal's current register.
// The summary goes to the information window; the findings to the check's
// window (register_check_window.h), or, when there are none, the summary to
// a notice as well. With an empty journal nothing happens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/command_context.h"

namespace registers {

// Shows the lines under the caption; by default the modal check window owned
// by ctx.owner. Tests replace it.
using FindingsShower = std::function<void(const std::string& caption, const std::vector<std::string>& lines)>;

void CheckCurrentRegister(core::CommandContext& ctx, const FindingsShower& show = {});

}  // namespace registers
