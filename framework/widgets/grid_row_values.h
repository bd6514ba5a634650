// One row of a grid's snapshot, read by field name: what a row-colour rule
// or an owner sees of a row without moving the dataset.
#pragma once

#include <string>
#include <string_view>

#include "framework/data/value.h"

namespace widgets {

class DataSetModel;

class GridRowValues {
 public:
  // REQUIRES: 0 <= row < model.rowCount(); the model outlives this object.
  GridRowValues(const DataSetModel& model, int row) : model_(model), row_(row) {}

  int Row() const { return row_; }
  // The value of the column showing fieldName (ASCII case ignored; hidden
  // columns included); null when no column shows that field.
  const data::Value& Value(std::string_view fieldName) const;
  // That value's display text (UTF-8), "" for null.
  std::string Text(std::string_view fieldName) const;

 private:
  const DataSetModel& model_;
  int row_;
};

}  // namespace widgets
