/*
 * Builds the register editor that the journal commands use, with its employee source and printing
 * attached, and words the title for editing.
 */
#include "registers/ui/register_editor_setup.h"

#include "registers/ui/register_print_command.h"

namespace registers {

std::unique_ptr<Tform_zpreestr_editor> MakeRegisterEditor(core::CommandContext& ctx, QWidget* owner) {
  // The caller must release the editor before owner is destroyed, since a Qt parent deletes its
  // children.
  auto editor = std::make_unique<Tform_zpreestr_editor>(&ctx.messages, owner);
  editor->Prepare(ctx.main.Dm().ProgramDir());
  editor->SetEmployeeSource(&ctx.main.Dm().PS_DATABASE, ctx.main.CurrentOrganizationNumber());
  AttachRegisterPrinting(*editor, ctx);
  return editor;
}

QString EditTitle(std::int32_t number, data::Date date) {
  return QString::fromUtf8("Редактирование реестра № %1 от %2").arg(number).arg(QString::fromStdString(date.ToText()));
}

}  // namespace registers
