// Field types and field definitions: what a dataset's columns are.
//
// Canonical value of each type (the Value alternative the framework hands to
// and expects from an adapter's GetFieldData/SetFieldData):
//   String                       std::string, UTF-8
//   SmallInt, Integer, LargeInt  int64_t (range-checked on writing:
//                                16 bits, 32 bits, 64 bits)
//   Float, Currency              double
//   Boolean                      bool
//   Date                         Date
//   DateTime                     DateTime
// A definition describes a stored column; calculated fields have no
// definition (they are declared on the dataset, see DataSet::AddCalcField).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data {

enum class FieldType { String, SmallInt, Integer, LargeInt, Float, Currency, Boolean, Date, DateTime };

// "String", "SmallInt", … — used in messages.
std::string_view FieldTypeName(FieldType type);

// True for SmallInt, Integer and LargeInt.
bool IsWholeNumberType(FieldType type);

struct FieldDef {
  std::string name;
  FieldType type = FieldType::String;
  int size = 0;           // characters of a String field; 0 otherwise
  bool required = false;  // Post refuses a null value ("Field '%s' must have a value")
};

// The ordered definitions of a dataset. Field numbers are 1-based positions.
class FieldDefs {
 public:
  // REQUIRES: no definition of that name (compared without ASCII case)
  // exists, else DatabaseError "Duplicate field name '%s'".
  FieldDef& Add(std::string name, FieldType type, int size = 0, bool required = false);
  void Clear() { defs_.clear(); }

  int Count() const { return static_cast<int>(defs_.size()); }
  const FieldDef& operator[](int index) const { return defs_[index]; }
  // Index of the definition with that name (ASCII case ignored), or -1.
  int IndexOf(std::string_view name) const;

  auto begin() const { return defs_.begin(); }
  auto end() const { return defs_.end(); }

 private:
  std::vector<FieldDef> defs_;
};

// ASCII-case-insensitive equality of field names.
bool SameFieldName(std::string_view a, std::string_view b);

}  // namespace data
