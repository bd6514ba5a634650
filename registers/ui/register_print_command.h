// The register editor's "Печать": the printout of what the editor shows at
// that moment — its rows in the grid's order, its date, its residence as the
// choice shows it — under the current organization, in the print preview.
// Nothing is written to the tables.
#pragma once

#include "core/command_context.h"
#include "registers/print/register_printout.h"
#include "registers/ui/register_print_preview.h"

namespace registers {

class Tform_zpreestr_editor;

// The printout of the editor's current content under orgNumber / orgName.
RegisterPrintout EditorPrintout(const Tform_zpreestr_editor& editor, std::string_view orgNumber,
                                std::string_view orgName);

// Makes the editor's "Печать" open the preview of EditorPrintout under the
// current organization of ctx (run: as ShowRegisterPreview).
// REQUIRES: ctx outlives the editor.
void AttachRegisterPrinting(Tform_zpreestr_editor& editor, core::CommandContext& ctx, PreviewRunner run = {});

}  // namespace registers
