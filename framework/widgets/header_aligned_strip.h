// HeaderAlignedStrip: a row of widgets, one per column of a table view,
// kept under (or above) the view's columns: each cell takes the position and
// width of its column as the header shows it, follows resizing and
// horizontal scrolling, and is hidden with its column. Used for the filter
// row and the footer of a grid.
#pragma once

#include <QWidget>
#include <vector>

class QTableView;

namespace widgets {

class HeaderAlignedStrip : public QWidget {
  Q_OBJECT

 public:
  // REQUIRES: view outlives the strip; strip and view share a parent, left
  // edges aligned (as in one vertical layout).
  HeaderAlignedStrip(QTableView* view, QWidget* parent = nullptr);

  // Sets the widget of a column (nullptr: none), owned by the strip from then
  // on; the one it had is deleted.
  void SetCell(int column, QWidget* cell);
  QWidget* Cell(int column) const;
  // Deletes every cell and forgets the columns.
  void ClearCells();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Arrange();

  QTableView* view_;
  std::vector<QWidget*> cells_;
};

}  // namespace widgets
