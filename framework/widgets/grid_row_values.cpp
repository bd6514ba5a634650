/*
 * Looks a field up by name in the grid's model on each call, so values follow the model.
 */
#include "framework/widgets/grid_row_values.h"

#include "framework/data/field_convert.h"
#include "framework/widgets/dataset_model.h"

namespace widgets {

const data::Value& GridRowValues::Value(std::string_view fieldName) const {
  // Value returns a reference, so the null for an unknown field must outlive the call.
  static const data::Value kNull;
  const int column = model_.ColumnOfField(fieldName);
  return column < 0 ? kNull : model_.ValueAt(row_, column);
}

std::string GridRowValues::Text(std::string_view fieldName) const { return data::DisplayText(Value(fieldName)); }

}  // namespace widgets
