/*
 * Stands in for the main window's services and assembles the command context for tests. Requests
 * are logged, and those that concern organizations also act on the shared data.
 */
#include "command_fixture.h"

#include "core/catalog/table_catalog.h"

namespace test {

void RecordingWindowServices::OrganizationViewsRefresh() {
  calls.push_back("OrganizationViewsRefresh");
  main_.RefreshOrganizationViews();
}

void RecordingWindowServices::SetSelectorText(const std::string& name) {
  selectorTexts.push_back(name);
  TDbfDataSet& orgs = main_.Dm().PS_OPTIONS;
  // An empty or already current name moves nothing, yet the views are refreshed and logged.
  if (!name.empty() && main_.CurrentOrganizationName() != name)
    orgs.Locate(tables::col::kCNameOrg, data::Value(name));
  OrganizationViewsRefresh();
}

CommandFixture::CommandFixture() {
  folders.programDir = folder.Dir();
  folders.fromBankDir = folder.Dir() + "FROM_BANK/";
  folders.toBankDir = folder.Dir() + "TO_BANK/";
}

void CommandFixture::Open() {
  // main comes first, since window and ctx are built from it.
  main = std::make_unique<core::MainData>(folder.Dir());
  window = std::make_unique<RecordingWindowServices>(*main);
  ctx = std::make_unique<core::CommandContext>(
      core::CommandContext{*main, folders, messages, fileDialogs, info, *window, nullptr});
}

}  // namespace test
