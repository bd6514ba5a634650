// The organization directory's commands under "Настройки" → "Справочник
// организаций": "Новая" (N16Click), "Редактирование" (N19Click) and
// "Удалить" (N18Click). Each works on the data module's PS_OPTIONS and then
// sets the organization selector's text, whose change refreshes the views.
// Errors of the table layer are not caught (the general error box shows
// them); a refused or cancelled editor changes nothing.
#pragma once

#include <functional>

#include "core/command_context.h"

namespace organizations {

class Tform_org_editor;

class OrganizationCommands {
 public:
  // Runs the editor modally; true when it closed with OK. Tests replace it
  // to fill and close the editor without a modal loop.
  using EditorRunner = std::function<bool(Tform_org_editor&)>;

  static constexpr const char* kNewCaption = "Новая организация";
  static constexpr const char* kEditCaption = "Редактирование организации";
  static constexpr const char* kDeleteQuestion = "Удалить организацию из справочника?";

  // REQUIRES: ctx outlives this object.
  explicit OrganizationCommands(core::CommandContext& ctx);

  void SetEditorRunner(EditorRunner runner) { runEditor_ = std::move(runner); }

  void N16Click();  // new organization
  void N19Click();  // edit the current organization
  void N18Click();  // delete the current organization

 private:
  core::CommandContext& ctx_;
  EditorRunner runEditor_;
};

}  // namespace organizations
