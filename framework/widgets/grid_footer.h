// GridFooter: the summary line under a grid, one cell per column: the
// number of rows shown (FooterKind::Count) or the sum of the column over the
// rows shown (FooterKind::Sum), in the column's footer format ("#,##0" …,
// number_text.h); columns without a footer show nothing.
#pragma once

#include <vector>

#include "framework/widgets/grid_column.h"
#include "framework/widgets/header_aligned_strip.h"

class QLabel;

namespace widgets {

class GridProxy;

class GridFooter : public HeaderAlignedStrip {
  Q_OBJECT

 public:
  using HeaderAlignedStrip::HeaderAlignedStrip;

  // One cell per column that has a footer; the footer is hidden when none has.
  void SetColumns(const std::vector<GridColumn>& columns);
  // Recomputes every cell over the rows proxy shows.
  void Update(const GridProxy& proxy);
  // The text under a column ("" when it has no footer).
  QString Text(int column) const;

 private:
  std::vector<GridColumn> columns_;
};

}  // namespace widgets
