/*
 * Gives the expression compiler its view of one table's fields. The constructor indexes them by
 * upper-cased name, both bare and prefixed with the table name and a point; FindVariable looks
 * names up in that index, while FindField scans the field list itself.
 */
#include <algorithm>

#include "engine/dbf_expr.h"

namespace {

constexpr std::size_t kLookupLength = 10;

}  // namespace

TdbExpUserLink::TdbExpUserLink(std::string fileName, std::string tableName,
                               std::vector<TdbExpField> fields, const TdbExpTableState* state)
    : fileName_(std::move(fileName)),
      tableName_(std::move(tableName)),
      fields_(std::move(fields)),
      state_(state) {
  const std::string table = UpperAscii(tableName_);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::string name = UpperAscii(fields_[i].name);
    // emplace keeps an existing key, so among fields with equal names the first one wins.
    names_.emplace(name, static_cast<int>(i));
    names_.emplace(table + "." + name, static_cast<int>(i));
  }
}

const TdbExpField* TdbExpUserLink::FindVariable(std::string_view name) const {
  const std::string key = UpperAscii(name.substr(0, kLookupLength));
  const auto it = names_.find(key);
  return it == names_.end() ? nullptr : &fields_[static_cast<std::size_t>(it->second)];
}

const TdbExpField* TdbExpUserLink::FindField(std::string_view name) const {
  const std::string key = UpperAscii(name);
  const auto it = std::find_if(fields_.begin(), fields_.end(),
                               [&](const TdbExpField& f) { return UpperAscii(f.name) == key; });
  return it == fields_.end() ? nullptr : &*it;
}
