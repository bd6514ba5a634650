// The register editor as the commands open it: for one use, its questions
// through the context's message interface, owned by owner, prepared on the
// program folder (its residence dictionary), its picker reading the data
// module's employee table for the current organization, its "Печать"
// opening the print preview (register_print_command.h).
#pragma once

#include <memory>

#include "core/command_context.h"
#include "registers/ui/unit_zpreestr_editor.h"

namespace registers {

// REQUIRES: ctx outlives the editor.
std::unique_ptr<Tform_zpreestr_editor> MakeRegisterEditor(core::CommandContext& ctx, QWidget* owner);

// The title of an existing register: "Редактирование реестра № N от dd.mm.yyyy".
QString EditTitle(std::int32_t number, data::Date date);

}  // namespace registers
