/*
 * Names the field types and keeps the ordered list of column definitions. SameFieldName decides
 * when two names are equal, and both the duplicate check in Add and the lookup in IndexOf rest on
 * it.
 */
#include "framework/data/field_def.h"

#include "framework/data/errors.h"

namespace data {

std::string_view FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::String: return "String";
    case FieldType::SmallInt: return "SmallInt";
    case FieldType::Integer: return "Integer";
    case FieldType::LargeInt: return "LargeInt";
    case FieldType::Float: return "Float";
    case FieldType::Currency: return "Currency";
    case FieldType::Boolean: return "Boolean";
    case FieldType::Date: return "Date";
    case FieldType::DateTime: return "DateTime";
  }
  return "Unknown";
}

bool IsWholeNumberType(FieldType type) {
  return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::LargeInt;
}

bool SameFieldName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds only a to z, independent of locale; bytes of non-ASCII letters must match exactly.
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

FieldDef& FieldDefs::Add(std::string name, FieldType type, int size, bool required) {
  // Checked before the list is touched, so a refused name leaves it unchanged.
  if (IndexOf(name) >= 0) Raise(msg::kDuplicateField, {name});
  defs_.push_back(FieldDef{std::move(name), type, size, required});
  // The reference points into the vector and may dangle after the next Add.
  return defs_.back();
}

int FieldDefs::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < defs_.size(); ++i)
    if (SameFieldName(defs_[i].name, name)) return static_cast<int>(i);
  return -1;
}

}  // namespace data
