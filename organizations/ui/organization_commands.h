// The organization directory's commands under "Настройки" → "Справочник
// организаций": "Новая" (N16Click), "Редактирование" (N19Click) and
// "Удалить" (N18Click). Each works on the data module's PS_OPTIONS and then
// sets the organization selector's text, whose change refreshes the views.
// New and Edit also write the organization's details for the XML exchange
// into ps_options_xml.dbf (core/org_xml_details.h) when they were given or
// changed; Delete leaves them, so that an organization made again with the
// same number finds them.
// Errors of the table layer are not caught (the general error box shows
// them); a refused or cancelled editor changes nothing.
#pragma once

#include <functional>

#include "core/command_context.h"
#include "core/org_xml_details.h"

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
  // Writes the details of organization `number`, unless they are all empty
  // and it has none.
  void SaveXmlDetails(const std::string& number, const core::OrgXmlDetails& details);

  core::CommandContext& ctx_;
  EditorRunner runEditor_;
};

}  // namespace organizations
