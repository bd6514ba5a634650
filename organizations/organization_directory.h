// The directory of employer organizations: the checks of the organization
// editor and the writes of its three commands on the organization table
// (the data module's PS_OPTIONS, whose current record is the current
// organization). Window-free: the editor window hands its texts here and the
// caller shows the messages.
#pragma once

#include <optional>
#include <string>

#include "framework/data/dataset.h"

namespace organizations {

inline constexpr const char* kNameMissing = "Укажите наименование организации.";
inline constexpr const char* kNumberMissing = "Укажите номер реестра для организации.";

// The message that keeps the editor open, or nullopt when its texts may be
// saved: an empty name, then an empty number (both judged without leading
// and trailing blanks), then the number as the import and the exports judge
// it (core/org_number.h: a character that would act in a filter or a path,
// or longer than the column).
std::optional<std::string> EditorProblem(const std::string& name, const std::string& number);

// Appends an organization with name and number trimmed of leading and
// trailing blanks; the new record is the current one.
// REQUIRES: organizations is open.
void AppendOrganization(data::DataSet& organizations, const std::string& name, const std::string& number);

// Rewrites the current organization: the name as typed (leading blanks
// kept), the number as given. REQUIRES: organizations is open.
void RewriteOrganization(data::DataSet& organizations, const std::string& name, const std::string& number);

}  // namespace organizations
