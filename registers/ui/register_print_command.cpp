/*
 * Turns what the editor shows into a printout and opens the preview over it. The handler reads
 * editor and organization when it runs, so changes made after attaching are printed.
 */
#include "registers/ui/register_print_command.h"

#include "registers/ui/unit_zpreestr_editor.h"

namespace registers {

RegisterPrintout EditorPrintout(const Tform_zpreestr_editor& editor, std::string_view orgNumber,
                                std::string_view orgName) {
  return MakePrintout(orgNumber, orgName, editor.ResidenceText().toStdString(), editor.Date(),
                      editor.RowsInGridOrder());
}

void AttachRegisterPrinting(Tform_zpreestr_editor& editor, core::CommandContext& ctx, PreviewRunner run) {
  // Keeps references to editor and ctx, but its own copy of run.
  editor.SetPrintHandler([&editor, &ctx, run = std::move(run)] {
    const RegisterPrintout printout =
        EditorPrintout(editor, ctx.main.CurrentOrganizationNumber(), ctx.main.CurrentOrganizationName());
    ShowRegisterPreview(printout, ctx.fileDialogs, ctx.messages, &editor, run);
  });
}

}  // namespace registers
