/*
 * Checks the texts of the organization editor and writes them to the table as one new or one
 * changed record, each write ending with Post.
 */
#include "organizations/organization_directory.h"

#include "core/catalog/table_catalog.h"
#include "core/org_number.h"
#include "framework/data/trim.h"

namespace organizations {

using tables::col::kCNameOrg;
using tables::col::kCNumberOrg;

// The first problem found wins: a name of only blanks gives kNameMissing even when the number is
// empty too.
std::optional<std::string> EditorProblem(const std::string& name, const std::string& number) {
  if (data::Trim(name).empty()) return std::string(kNameMissing);
  const std::string_view trimmed = data::Trim(number);
  if (trimmed.empty()) return std::string(kNumberMissing);
  return core::OrgNumberProblem(trimmed);
}

void AppendOrganization(data::DataSet& organizations, const std::string& name, const std::string& number) {
  organizations.Append();
  organizations.FieldByName(kCNameOrg).SetAsString(std::string(data::Trim(name)));
  organizations.FieldByName(kCNumberOrg).SetAsString(std::string(data::Trim(number)));
  organizations.Post();
}

void RewriteOrganization(data::DataSet& organizations, const std::string& name, const std::string& number) {
  organizations.Edit();
  // Not trimmed, unlike in AppendOrganization: " Alfa" keeps its blank here but is appended as
  // "Alfa".
  organizations.FieldByName(kCNameOrg).SetAsString(name);
  organizations.FieldByName(kCNumberOrg).SetAsString(number);
  organizations.Post();
}

}  // namespace organizations
