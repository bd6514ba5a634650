// "Проверить реестр" of the journal's "Экспорт" menu: the check before
// sending (registers/register_check.h) of the journal's current register.
// The findings go to the list window (widgets::Tform_person_list, captioned
// with the check's title), shown only when there are any; the summary goes
// to the information window. With an empty journal nothing happens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/command_context.h"

namespace registers {

// Shows the lines under the caption; by default a modal list window owned
// by ctx.owner. Tests replace it.
using FindingsShower = std::function<void(const std::string& caption, const std::vector<std::string>& lines)>;

void CheckCurrentRegister(core::CommandContext& ctx, const FindingsShower& show = {});

}  // namespace registers
