// GridFilterRow: the grid's filter boxes, one text box above each visible
// filterable column (check-box columns have none), named "Фильтр: <caption>".
// Typing changes the column's text at once (FilterTextChanged).
#pragma once

#include <QString>
#include <vector>

#include "framework/widgets/grid_column.h"
#include "framework/widgets/header_aligned_strip.h"

class QLineEdit;

namespace widgets {

class GridFilterRow : public HeaderAlignedStrip {
  Q_OBJECT

 public:
  using HeaderAlignedStrip::HeaderAlignedStrip;

  // One box per visible filterable column (the previous boxes are removed).
  // The row is hidden when no column gets one.
  void SetColumns(const std::vector<GridColumn>& columns);
  // The box of a column, or nullptr.
  QLineEdit* Box(int column) const;

 signals:
  void FilterTextChanged(int column, const QString& text);
};

}  // namespace widgets
