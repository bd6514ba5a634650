/*
 * Carries out the three organization commands: ask through the editor or a question, change
 * PS_OPTIONS, and for a new or deleted organization have the window reset its selector and refresh
 * the views.
 */
#include "organizations/ui/organization_commands.h"

#include "framework/seams/messages.h"
#include "organizations/organization_directory.h"
#include "organizations/ui/unit_org_editor.h"

namespace organizations {

OrganizationCommands::OrganizationCommands(core::CommandContext& ctx)
    : ctx_(ctx), runEditor_([](Tform_org_editor& editor) { return editor.exec() == QDialog::Accepted; }) {}

void OrganizationCommands::N16Click() {
  Tform_org_editor editor(&ctx_.messages, ctx_.owner);
  editor.setWindowTitle(QString::fromUtf8(kNewCaption));
  if (!runEditor_(editor)) return;
  data::DataSet& table = ctx_.main.Dm().PS_OPTIONS;
  AppendOrganization(table, editor.Name(), editor.Number());
  // The appended record is now the current one, so this name is the new organization's, as stored
  // after trimming.
  ctx_.window.SetSelectorText(ctx_.main.CurrentOrganizationName());
}

void OrganizationCommands::N19Click() {
  Tform_org_editor editor(&ctx_.messages, ctx_.owner);
  editor.setWindowTitle(QString::fromUtf8(kEditCaption));
  editor.SetValues(ctx_.main.CurrentOrganizationName(), ctx_.main.CurrentOrganizationNumber());
  // The number is locked, so the rewrite below changes the name only.
  editor.SetNumberEditable(false);
  if (!runEditor_(editor)) return;
  // The selector follows the table's current record and lists the new name.
  RewriteOrganization(ctx_.main.Dm().PS_OPTIONS, editor.Name(), editor.Number());
}

void OrganizationCommands::N18Click() {
  if (!ctx_.messages.Question(kDeleteQuestion)) return;
  ctx_.main.Dm().PS_OPTIONS.Delete();
  // After the deletion the name comes from whichever record has become current.
  ctx_.window.SetSelectorText(ctx_.main.CurrentOrganizationName());
}

}  // namespace organizations
