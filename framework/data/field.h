// Field objects: the typed view of one column of a dataset's current record.
//
// A Field reads and writes through its dataset, which owns it: stored fields
// reach the adapter's record buffer (GetFieldData/SetFieldData), calculated
// fields the framework's own calculated-value slots. Reading a field of a
// closed or empty dataset gives null. Conversions between the As* forms
// follow the field's type (see field_convert.h); a text that does not fit the
// type raises DatabaseError ("'x' is not a valid integer value for field 'N'" …).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/data/date.h"
#include "framework/data/field_def.h"
#include "framework/data/value.h"

namespace data {

class DataSet;

enum class FieldKind { Data, Calculated };

class Field {
 public:
  Field(DataSet& owner, std::string name, FieldType type, int size, FieldKind kind);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  DataSet& Owner() const { return owner_; }
  const std::string& FieldName() const { return name_; }
  FieldType DataType() const { return type_; }
  int Size() const { return size_; }
  FieldKind Kind() const { return kind_; }
  bool Calculated() const { return kind_ == FieldKind::Calculated; }
  // 1-based number of the field's definition; 0 for a calculated field.
  int FieldNo() const { return fieldNo_; }
  // Position in the dataset's field list.
  int Index() const { return index_; }

  // The label shown for the field; the field name when none was set.
  std::string DisplayName() const { return displayLabel.empty() ? name_ : displayLabel; }

  std::string displayLabel;
  bool required = false;  // Post refuses a null value
  bool readOnly = false;  // writing raises "Field '%s' cannot be modified"
  bool visible = true;    // for grids

  // Reading. A null value reads as "", 0, 0.0, false, a null Date/DateTime.
  bool IsNull() const;
  Value GetValue() const;  // the canonical alternative of the type, or null
  std::string AsString() const;  // the display text (UTF-8)
  int32_t AsInteger() const;     // whole numbers; floats rounded to nearest, ties to even
  int64_t AsLargeInt() const;
  double AsFloat() const;
  double AsCurrency() const { return AsFloat(); }
  bool AsBoolean() const;
  Date AsDate() const;
  DateTime AsDateTime() const;

  // Writing. REQUIRES: the dataset is in edit or insert state (a calculated
  // field: also while OnCalcFields runs), else "Dataset not in edit or insert
  // mode"; the field is not readOnly. An empty text writes null to a
  // non-String field.
  void SetValue(const Value& v);
  void SetAsString(std::string_view text) { SetValue(Value(text)); }
  void SetAsInteger(int32_t v) { SetValue(Value(v)); }
  void SetAsLargeInt(int64_t v) { SetValue(Value(v)); }
  void SetAsFloat(double v) { SetValue(Value(v)); }
  void SetAsCurrency(double v) { SetValue(Value(v)); }
  void SetAsBoolean(bool v) { SetValue(Value(v)); }
  void SetAsDate(Date v) { SetValue(Value(v)); }
  void SetAsDateTime(DateTime v) { SetValue(Value(v)); }
  void Clear() { SetValue(Value()); }

 private:
  friend class DataSet;

  DataSet& owner_;
  std::string name_;
  FieldType type_;
  int size_;
  FieldKind kind_;
  int fieldNo_ = 0;
  int index_ = 0;
  int calcSlot_ = -1;  // index into the dataset's calculated values
};

}  // namespace data
