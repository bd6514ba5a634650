/*
 * Reads and searches the organization table, and implements the walk guard that restores a
 * dataset's position. FindOrganization relies on that guard: a failed search returns to the
 * starting record, while a match calls Stay to remain on the found one.
 */
#include "exchange/exchange_data.h"
#include "core/catalog/table_catalog.h"

namespace exchange {

Organization CurrentOrganization(ExchangeData& data) {
  data::DataSet& orgs = data.Organizations();
  if (orgs.IsEmpty()) return {};
  return {orgs.FieldByName(tables::col::kCNumberOrg).AsString(), orgs.FieldByName(tables::col::kCNameOrg).AsString()};
}

bool FindOrganization(data::DataSet& organizations, const std::string& number) {
  ViewWalk walk(organizations);
  data::Field& numberField = organizations.FieldByName(tables::col::kCNumberOrg);
  if (organizations.IsEmpty()) return false;
  for (organizations.First(); !organizations.Eof(); organizations.Next()) {
    if (numberField.AsString() == number) {
      walk.Stay();
      return true;
    }
  }
  return false;
}

// mark_ is declared before off_, so the position is saved first; on destruction the body moves
// back while controls are still off.
ViewWalk::ViewWalk(data::DataSet& view) : view_(view), mark_(view.GetBookmark()), off_(view) {}

ViewWalk::~ViewWalk() {
  try {
    if (!mark_.empty() && view_.BookmarkValid(mark_)) view_.GotoBookmark(mark_);
  } catch (const std::exception&) {
    // The record went away meanwhile; the view stays where the walk ended.
  }
}

}  // namespace exchange
