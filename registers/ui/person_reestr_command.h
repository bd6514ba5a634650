// "Просмотр реестров" of the employee page (PersonalShowReestr): the list of
// the registers holding the current employee of the employee view (by
// account number and names, register_list.h), shown modally and destroyed
// when it closes. After a register was saved from it the journal is read
// again. Nothing happens when the view has no current employee.
#pragma once

#include <functional>

#include "core/command_context.h"

namespace registers {

class Tform_person_reestr_list;

// Runs the list window; tests replace the modal loop.
using ListRunner = std::function<void(Tform_person_reestr_list&)>;

void PersonalShowReestr(core::CommandContext& ctx);
void PersonalShowReestr(core::CommandContext& ctx, const ListRunner& run);

}  // namespace registers
