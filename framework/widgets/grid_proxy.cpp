/*
 * Sorts and filters grid rows through the base class, which calls lessThan and the filter methods
 * back. With a DataSetModel, changes to its data or to the sort order only mark the ranks stale;
 * the next lessThan rebuilds them all at once and then compares integers. With another model,
 * model_ is null, lessThan reads the sort-key role and the filters accept everything.
 */
#include "framework/widgets/grid_proxy.h"

#include <algorithm>
#include <numeric>

#include "framework/widgets/dataset_model.h"
#include "framework/widgets/grid_roles.h"

namespace widgets {

GridProxy::GridProxy(QObject* parent) : QSortFilterProxyModel(parent) { setDynamicSortFilter(true); }

void GridProxy::SetModel(DataSetModel* model) {
  if (model_) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  // Connected before the base class connects itself, so that the ranks are
  // stale when it sorts again.
  if (model_) {
    const auto stale = [this] { rankStale_ = true; };
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, stale);
    connect(model_, &QAbstractItemModel::dataChanged, this, stale);
    connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, stale);
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, stale);
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, stale);
  }
  rankStale_ = true;
  setSourceModel(model);
}

void GridProxy::SetSortOrder(GridSortOrder order) {
  const int columns = model_ ? model_->columnCount() : 0;
  std::erase_if(order, [&](const auto& key) { return key.first < 0 || key.first >= columns; });
  order_ = std::move(order);
  rankStale_ = true;
  // The keys' directions are applied in lessThan; the base sorts ascending
  // by the first key's column (or keeps the table order without keys).
  const int column = order_.empty() ? -1 : order_.front().first;
  // Directions live in the ranks, so changing column 2 from ascending to descending leaves the
  // base at column 2 ascending. Its sort() returns early for an unchanged column and order, so
  // invalidate() is needed to make it sort again.
  if (sortColumn() == column && sortOrder() == Qt::AscendingOrder) {
    invalidate();
  } else {
    sort(column, Qt::AscendingOrder);
  }
}

void GridProxy::RankRows() const {
  const int rows = model_ ? model_->rowCount() : 0;
  std::vector<int> order(static_cast<size_t>(rows));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    for (const auto& [column, direction] : order_) {
      const int c = model_->CompareSortKeys(a, b, column);
      if (c != 0) return direction == Qt::AscendingOrder ? c < 0 : c > 0;
    }
    return false;
  });
  // rank_ is the inverse of order: for keys C, A, B, order is 1, 2, 0 and rank_ becomes 2, 0, 1,
  // so lessThan can look a model row up directly.
  rank_.resize(order.size());
  for (int place = 0; place < rows; ++place) rank_[order[place]] = place;
  rankStale_ = false;
}

void GridProxy::SetRowsModel(QAbstractItemModel* model) {
  if (model_) disconnect(model_, nullptr, this, nullptr);
  // A null model_ switches lessThan to the role values and turns both filter methods off.
  model_ = nullptr;
  filters_.clear();
  setSourceModel(model);
}

bool GridProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  if (!model_) {
    const QVariant a = left.data(kSortKeyRole), b = right.data(kSortKeyRole);
    // Two nulls compare as equal, which keeps the ordering consistent.
    if (!a.isValid() || !b.isValid()) return !a.isValid() && b.isValid();
    if (a.typeId() == QMetaType::QByteArray) return a.toByteArray() < b.toByteArray();
    return a.toDouble() < b.toDouble();
  }
  // The size check keeps the lookups below within rank_ even if the row count changed without the
  // flag being set.
  if (rankStale_ || rank_.size() != static_cast<size_t>(model_->rowCount())) RankRows();
  return rank_[left.row()] < rank_[right.row()];
}

bool GridProxy::filterAcceptsColumn(int sourceColumn, const QModelIndex&) const {
  if (!model_) return true;
  const std::vector<GridColumn>& columns = model_->Columns();
  return sourceColumn < 0 || sourceColumn >= static_cast<int>(columns.size()) || !columns[sourceColumn].hidden;
}

void GridProxy::SetFilterText(int column, const QString& text) {
  const auto it = filters_.find(column);
  if (text.isEmpty()) {
    if (it == filters_.end()) return;
    filters_.erase(it);
  } else {
    if (it != filters_.end() && it->second == text) return;
    filters_[column] = text;
  }
  invalidateFilter();
}

QString GridProxy::FilterText(int column) const {
  const auto it = filters_.find(column);
  return it == filters_.end() ? QString() : it->second;
}

void GridProxy::ClearFilterTexts() {
  if (filters_.empty()) return;
  filters_.clear();
  invalidateFilter();
}

bool GridProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (!model_) return true;
  for (const auto& [column, text] : filters_) {
    // A text kept for a column the current model lacks is ignored rather than hiding every row.
    if (column >= model_->columnCount()) continue;
    if (!model_->DisplayText(sourceRow, column).contains(text, Qt::CaseInsensitive)) return false;
  }
  return true;
}

int GridProxy::RowStartingWith(int column, const QString& text, int fromRow) const {
  if (!model_ || column < 0 || column >= model_->columnCount()) return -1;
  // Walks the shown order without wrapping round to the top, so a fromRow past the end gives -1.
  // An empty text matches the first row tried.
  for (int row = std::max(fromRow, 0); row < rowCount(); ++row)
    if (model_->DisplayText(SourceRow(row), column).startsWith(text, Qt::CaseInsensitive)) return row;
  return -1;
}

int GridProxy::SourceRow(int row) const {
  if (row < 0 || row >= rowCount()) return -1;
  return mapToSource(index(row, 0)).row();
}

}  // namespace widgets
