/*
 * Keeps a row of widgets lined up with the columns of a table view. Cells are stored by column
 * number, with null for columns that have none, and Arrange places them all again whenever the
 * header, the scroll position, the strip's size or a cell changes.
 */
#include "framework/widgets/header_aligned_strip.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace widgets {

HeaderAlignedStrip::HeaderAlignedStrip(QTableView* view, QWidget* parent) : QWidget(parent), view_(view) {
  QHeaderView* header = view_->horizontalHeader();
  connect(header, &QHeaderView::sectionResized, this, &HeaderAlignedStrip::Arrange);
  connect(header, &QHeaderView::sectionMoved, this, &HeaderAlignedStrip::Arrange);
  connect(header, &QHeaderView::geometriesChanged, this, &HeaderAlignedStrip::Arrange);
  connect(header, &QHeaderView::sectionCountChanged, this, &HeaderAlignedStrip::Arrange);
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &HeaderAlignedStrip::Arrange);
}

void HeaderAlignedStrip::SetCell(int column, QWidget* cell) {
  if (column < 0) return;
  // Setting column 3 on an empty strip makes four entries, the first three null.
  if (static_cast<size_t>(column) >= cells_.size()) cells_.resize(column + 1, nullptr);
  // The strip owns its cells: the former one is deleted here, and the new one becomes its child.
  delete cells_[column];
  cells_[column] = cell;
  if (cell) cell->setParent(this);
  updateGeometry();
  Arrange();
}

QWidget* HeaderAlignedStrip::Cell(int column) const {
  return column >= 0 && static_cast<size_t>(column) < cells_.size() ? cells_[column] : nullptr;
}

void HeaderAlignedStrip::ClearCells() {
  for (QWidget* cell : cells_) delete cell;
  cells_.clear();
  updateGeometry();
}

QSize HeaderAlignedStrip::sizeHint() const {
  int height = 0;
  for (const QWidget* cell : cells_)
    if (cell) height = std::max(height, cell->sizeHint().height());
  // Width 0 keeps the strip from asking for room of its own; the height is that of the tallest
  // cell.
  return {0, height};
}

void HeaderAlignedStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

void HeaderAlignedStrip::Arrange() {
  const QHeaderView* header = view_->horizontalHeader();
  // Where the view's viewport starts, in this strip's coordinates.
  const int left = mapFromGlobal(view_->viewport()->mapToGlobal(QPoint(0, 0))).x();
  for (size_t column = 0; column < cells_.size(); ++column) {
    QWidget* cell = cells_[column];
    if (!cell) continue;
    const int c = static_cast<int>(column);
    // The header may have fewer sections than there are cells, for instance while the model is
    // being changed.
    if (c >= header->count() || header->isSectionHidden(c)) {
      cell->hide();
      continue;
    }
    // The section position already takes scrolling into account: with left = 20, a section at 100
    // puts the cell at 120, and after scrolling by 30 at 90.
    cell->setGeometry(left + header->sectionViewportPosition(c), 0, header->sectionSize(c), height());
    // Needed because setParent hides a widget, and because the section may have been hidden
    // before.
    cell->show();
  }
}

}  // namespace widgets
