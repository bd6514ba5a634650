// DbGrid: the read-only grid over a dataset.
//
// From top to bottom: the filter row (GridFilterRow), the table view, the
// footer (GridFooter) and the navigator (GridNavigator). The view selects
// whole rows, one at a time, draws no focus rectangle, fits its columns to
// its width and sorts by a sortable column when its header is clicked (a
// second click turns the order round). Owners give the view its object and
// accessible names (View()->setObjectName("cxGrid1Employees") …).
//
// The focused row and the dataset's current record follow each other:
//   - a move of the dataset (Next, Locate, SetRecNo, First …) focuses the
//     record's row; a click, a key or a navigator button in the grid, or
//     SetFocusedRowIndex, moves the dataset to the focused row's record
//     (only in browse state with the dataset's controls enabled: the grid
//     never ends an edit, and never moves a dataset that is being walked);
//   - after a re-reading in which the set of records changed (close/open, a
//     filter, a record leaving the view, a Refresh) the focused row INDEX is
//     kept, clamped to the rows shown, and the dataset is moved to the record
//     now at that index; an index kept while the grid was empty is used when
//     it fills again. The Post of an Insert (outside DisableControls, where
//     its state change is seen) focuses the new record instead, and so does
//     a grid that has never had a focused row.
//
// Keys: Enter/Return, Space and Delete are not handled by the grid but
// reported by KeyPressed (the owner decides). Letters and digits search the
// first sort column for the first row whose text starts with what was typed
// (IncrementalSearch); typing stops adding up after a pause of a second or
// when the focus moves by other means.
//
// Mouse: CellClicked on a click; CellDoubleClicked on a double-click, except
// on a check-box column, where a double-click is a second CellClicked.
// Rows are indices in the shown order, columns indices into the columns given.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <vector>

#include "framework/data/dataset.h"
#include "framework/widgets/dataset_model.h"
#include "framework/widgets/grid_column.h"
#include "framework/widgets/grid_proxy.h"
#include "framework/widgets/incremental_search.h"

class QModelIndex;
class QTableView;

namespace widgets {

class GridFilterRow;
class GridFooter;
class GridNavigator;

class DbGrid : public QWidget {
  Q_OBJECT

 public:
  explicit DbGrid(QWidget* parent = nullptr);

  // Shows ds (nullptr: nothing) in these columns; clears the filter row and
  // the sort order. REQUIRES: ds outlives the grid or is replaced first;
  // hidden columns after the shown ones (std::invalid_argument otherwise,
  // the grid unchanged).
  void SetDataSet(data::DataSet* ds, std::vector<GridColumn> columns);
  // Columns that are not sortable are left out.
  void SetSortOrder(GridSortOrder order);
  void SetRowColour(DataSetModel::RowColour colour);

  // The focused row in the shown order, -1 when none.
  int FocusedRowIndex() const;
  // Focuses row (clamped to the rows shown; nothing when none is shown) and
  // moves the dataset to its record.
  void SetFocusedRowIndex(int row);
  int RowCount() const;

  QTableView* View() const { return view_; }
  DataSetModel* Model() const { return model_; }
  GridProxy* Proxy() const { return proxy_; }
  GridFilterRow* FilterRow() const { return filterRow_; }
  GridFooter* Footer() const { return footer_; }
  GridNavigator* Navigator() const { return navigator_; }
  // What incremental search has found so far ("" when nothing).
  QString SearchText() const { return search_.Text(); }

 signals:
  void CellClicked(int row, int column);
  void CellDoubleClicked(int row, int column);
  void KeyPressed(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyColumns();
  // The columns' widths for the view's width (column_fit.h), when a column
  // stretches.
  void FitColumns();
  void OnCurrentChanged(const QModelIndex& current);
  void OnSnapshotRebuilt(DataSetModel::Rebuild what);
  void FocusCurrentRecord();
  // Makes row the view's current row without moving the dataset (-1: none).
  void ShowFocus(int row);
  void UpdateNavigator();
  void UpdateFooter();
  void OnHeaderClicked(int column);
  void ShowSortIndicator();
  bool HandleKey(QKeyEvent* key);
  void Search(const QString& typed);
  int FirstVisibleColumn() const;

  QTableView* view_;
  DataSetModel* model_;
  GridProxy* proxy_;
  GridFilterRow* filterRow_;
  GridFooter* footer_;
  GridNavigator* navigator_;
  IncrementalSearch search_;
  QElapsedTimer clock_;
  int keptRow_ = -1;        // the last focused row, kept across re-readings
  bool following_ = false;  // the focus is being set to follow the dataset
  bool searching_ = false;  // the focus is being set by incremental search
};

}  // namespace widgets
