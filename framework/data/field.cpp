/*
 * Reads and writes one column by way of the owning dataset, holding no value itself. GetValue
 * fetches the raw value and brings it to the field's own type; the As readers convert that once
 * more to the type they return and turn null into a zero, empty or null result. Writing goes
 * straight to the dataset.
 */
#include "framework/data/field.h"

#include "framework/data/dataset.h"
#include "framework/data/field_convert.h"

namespace data {

Field::Field(DataSet& owner, std::string name, FieldType type, int size, FieldKind kind)
    : owner_(owner), name_(std::move(name)), type_(type), size_(size), kind_(kind) {}

bool Field::IsNull() const {
  Value v;
  return !owner_.GetFieldValue(*this, v);
}

Value Field::GetValue() const {
  Value v;
  if (!owner_.GetFieldValue(*this, v)) return {};
  if (type_ == FieldType::String && v.Is<std::string>()) return v;  // canonical already: no copy
  return ToFieldValue(type_, v, name_);
}

std::string Field::AsString() const {
  Value v = GetValue();
  if (v.IsNull()) return {};
  // The local value is given up here, so its text can be moved out.
  if (v.Is<std::string>()) return std::move(v).TakeText();
  return DisplayText(v);
}

int64_t Field::AsLargeInt() const {
  const Value v = ToFieldValue(FieldType::LargeInt, GetValue(), name_);
  return v.IsNull() ? 0 : v.Get<int64_t>();
}

int32_t Field::AsInteger() const {
  const Value v = ToFieldValue(FieldType::Integer, GetValue(), name_);
  // The narrowing cannot lose digits: conversion to Integer has already raised for a number
  // outside 32 bits.
  return v.IsNull() ? 0 : static_cast<int32_t>(v.Get<int64_t>());
}

double Field::AsFloat() const {
  const Value v = ToFieldValue(FieldType::Float, GetValue(), name_);
  return v.IsNull() ? 0.0 : v.Get<double>();
}

bool Field::AsBoolean() const {
  const Value v = ToFieldValue(FieldType::Boolean, GetValue(), name_);
  return !v.IsNull() && v.Get<bool>();
}

Date Field::AsDate() const {
  const Value v = ToFieldValue(FieldType::Date, GetValue(), name_);
  return v.IsNull() ? Date() : v.Get<Date>();
}

DateTime Field::AsDateTime() const {
  const Value v = ToFieldValue(FieldType::DateTime, GetValue(), name_);
  return v.IsNull() ? DateTime() : v.Get<DateTime>();
}

void Field::SetValue(const Value& v) { owner_.SetFieldValue(*this, v); }

}  // namespace data
