// GridProxy: the order and the filter row of a grid, over a DataSetModel,
// or the order alone over any other grid model (SetRowsModel).
//
// Sorting compares the model's sort keys (DataSetModel::CompareSortKeys)
// column after column of the sort order, each ascending or descending; rows
// equal in every key keep the table order. The rows are ranked once by a
// direct sort of the model's keys (made again when the model's rows or
// values change), and the base class's sort compares the ranks alone. The filter row holds one text per
// column: a row is shown when, for every column with a text, the cell's
// display text contains it, letter case ignored (Russian letters too). The
// dataset itself is neither filtered nor moved by either. Hidden columns
// (GridColumn::hidden) are left out of the proxy, so that neither the view
// nor its accessible table shows them; as they come after the shown ones,
// a shown column has the same number in the proxy and in the model.
#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace widgets {

class DataSetModel;

// Columns (model column numbers) with their directions, most significant first.
using GridSortOrder = std::vector<std::pair<int, Qt::SortOrder>>;

class GridProxy : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit GridProxy(QObject* parent = nullptr);

  // The model sorted and filtered. REQUIRES: it outlives the proxy.
  void SetModel(DataSetModel* model);
  DataSetModel* Model() const { return model_; }
  // Another grid model, sorted by the base class's sort(column, order) on
  // its kSortKeyRole values (grid_roles.h): null first, then numbers by
  // value, collation keys byte by byte; equal keys keep the model's order.
  // No filter row. REQUIRES: it outlives the proxy.
  void SetRowsModel(QAbstractItemModel* model);

  // Empty: table order. Columns out of range are dropped.
  void SetSortOrder(GridSortOrder order);
  const GridSortOrder& SortOrder() const { return order_; }

  // An empty text removes the column's condition.
  void SetFilterText(int column, const QString& text);
  QString FilterText(int column) const;
  void ClearFilterTexts();

  // The first shown row at or after fromRow whose display text in column
  // starts with text, letter case ignored; -1 when there is none.
  int RowStartingWith(int column, const QString& text, int fromRow = 0) const;

  // The model row of shown row `row`, or -1.
  int SourceRow(int row) const;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;

 private:
  // rank_[row]: the model row's place in the sort order, made when stale.
  void RankRows() const;

  DataSetModel* model_ = nullptr;
  GridSortOrder order_;
  mutable std::vector<int> rank_;
  mutable bool rankStale_ = true;
  std::map<int, QString> filters_;  // column -> text
};

}  // namespace widgets
