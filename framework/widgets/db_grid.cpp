/*
 * Ties a table view to a dataset through two models: DataSetModel holds a snapshot of the records,
 * and GridProxy filters and sorts it. Row numbers here are proxy rows, translated by SourceRow or
 * mapFromSource where the model is asked. Focus travels both ways: a current row chosen in the
 * view moves the dataset, and a move of the dataset is shown in the view, with following_ stopping
 * the second path from triggering the first. keptRow_ remembers the last focused row so that focus
 * can return there after the snapshot is read again. Key presses reach an event filter before the
 * view and become owner signals or an incremental search.
 */
#include "framework/widgets/db_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/widgets/column_fit.h"
#include "framework/widgets/grid_delegate.h"
#include "framework/widgets/grid_filter_row.h"
#include "framework/widgets/grid_footer.h"
#include "framework/widgets/grid_navigator.h"
#include "framework/widgets/letter_width.h"

namespace widgets {
namespace {

// The keys the grid reports to its owner instead of handling them.
bool IsOwnerKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Delete;
}

// A key that types a character for incremental search.
bool IsSearchKey(const QKeyEvent* key) {
  // Shift is not tested, so capital letters still search, while Ctrl, Alt and Meta combinations
  // stay with the view or its shortcuts.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key->text();
  // Keys such as the arrows give no text and Backspace or Escape give a control character, so both
  // are turned down.
  return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

}  // namespace

DbGrid::DbGrid(QWidget* parent)
    : QWidget(parent),
      view_(new QTableView(this)),
      model_(new DataSetModel(this)),
      proxy_(new GridProxy(this)),
      filterRow_(new GridFilterRow(view_, this)),
      footer_(new GridFooter(view_, this)),
      navigator_(new GridNavigator(this)) {
  proxy_->SetModel(model_);
  view_->setObjectName(QStringLiteral("view"));
  view_->setModel(proxy_);
  view_->setItemDelegate(new GridDelegate(view_));
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setTabKeyNavigation(false);
  view_->setWordWrap(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  QHeaderView* header = view_->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  header->setHighlightSections(false);
  header->setSectionsMovable(false);
  // The view's events bring the keys, the viewport's bring the resizes that FitColumns needs.
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  setFocusProxy(view_);
  filterRow_->setObjectName(QStringLiteral("filterRow"));
  footer_->setObjectName(QStringLiteral("footer"));
  filterRow_->hide();
  footer_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(filterRow_);
  layout->addWidget(view_, 1);
  layout->addWidget(footer_);
  layout->addWidget(navigator_);
  clock_.start();

  // setModel gives the view a new selection model, so this connection has to come after it;
  // another setModel call would need it made again.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { OnCurrentChanged(current); });
  connect(model_, &DataSetModel::SnapshotRebuilt, this, &DbGrid::OnSnapshotRebuilt);
  connect(model_, &DataSetModel::CurrentRecordChanged, this, &DbGrid::FocusCurrentRecord);
  const auto rowsChanged = [this] {
    UpdateFooter();
    UpdateNavigator();
  };
  connect(proxy_, &QAbstractItemModel::modelReset, this, rowsChanged);
  connect(proxy_, &QAbstractItemModel::layoutChanged, this, rowsChanged);
  connect(proxy_, &QAbstractItemModel::rowsInserted, this, rowsChanged);
  connect(proxy_, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
  connect(proxy_, &QAbstractItemModel::dataChanged, this, &DbGrid::UpdateFooter);
  connect(header, &QHeaderView::sectionClicked, this, &DbGrid::OnHeaderClicked);
  connect(filterRow_, &GridFilterRow::FilterTextChanged, proxy_, &GridProxy::SetFilterText);
  connect(view_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { emit CellClicked(index.row(), index.column()); });
  // A double click on a check-box cell counts as one more CellClicked, so its owner never gets
  // CellDoubleClicked for it.
  connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    const auto& columns = model_->Columns();
    const bool checkBox = index.column() < static_cast<int>(columns.size()) && columns[index.column()].checkBox;
    if (checkBox) {
      emit CellClicked(index.row(), index.column());
    } else {
      emit CellDoubleClicked(index.row(), index.column());
    }
  });
  connect(navigator_, &GridNavigator::First, this, [this] { SetFocusedRowIndex(0); });
  connect(navigator_, &GridNavigator::Prior, this, [this] { SetFocusedRowIndex(std::max(FocusedRowIndex() - 1, 0)); });
  // With no focused row the index is -1, so Next goes to row 0. Past the end, SetFocusedRowIndex
  // clamps to the last row.
  connect(navigator_, &GridNavigator::Next, this, [this] { SetFocusedRowIndex(FocusedRowIndex() + 1); });
  connect(navigator_, &GridNavigator::Last, this, [this] { SetFocusedRowIndex(RowCount() - 1); });
}

void DbGrid::SetDataSet(data::DataSet* ds, std::vector<GridColumn> columns) {
  RequireHiddenColumnsLast(columns);  // before anything changes
  keptRow_ = -1;
  search_.Reset();
  proxy_->ClearFilterTexts();
  // Sort keys name columns by number, and the old numbers may mean other columns in the new list.
  proxy_->SetSortOrder({});
  filterRow_->SetColumns(columns);
  footer_->SetColumns(columns);
  // columns is moved away here, so the filter row and the footer must get theirs first.
  model_->SetDataSet(ds, std::move(columns));
  ApplyColumns();
  ShowSortIndicator();
  UpdateFooter();
  UpdateNavigator();
}

void DbGrid::ApplyColumns() {
  QHeaderView* header = view_->horizontalHeader();
  const auto& columns = model_->Columns();
  bool stretching = false;
  for (size_t i = 0; i < columns.size(); ++i) {
    const GridColumn& column = columns[i];
    const int c = static_cast<int>(i);
    // Since hidden columns come last, skipping them keeps the index of each shown column equal to
    // its header section.
    if (column.hidden) continue;  // not in the proxy (see GridProxy)
    header->setSectionResizeMode(c, column.fixed ? QHeaderView::Fixed : QHeaderView::Interactive);
    if (column.width > 0) header->resizeSection(c, column.width);
    stretching = stretching || column.width <= 0;
  }
  // Without a stretching column the last one fills the width; with one,
  // FitColumns does.
  header->setStretchLastSection(!stretching);
  FitColumns();
}

// Shares the viewport's width among the shown columns when at least one has no width of its own.
// It starts from the widths in the GridColumns, not from the present section sizes, and runs again
// at each viewport resize.
void DbGrid::FitColumns() {
  QHeaderView* header = view_->horizontalHeader();
  const auto& columns = model_->Columns();
  const double letter = CapitalLetterWidth(view_->fontMetrics());
  const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 4;
  std::vector<ColumnNeed> needs;
  std::vector<int> sections;
  bool stretching = false;
  for (size_t i = 0; i < columns.size(); ++i) {
    const GridColumn& column = columns[i];
    if (column.hidden) continue;
    // The width that fits minimumLetters capitals: 10 letters of 8.0 pixels with a padding of 10
    // give 90, or the header's least section size if that is larger.
    const int room =
        std::max(header->minimumSectionSize(),
                 column.minimumLetters > 0 ? static_cast<int>(column.minimumLetters * letter) + padding : 0);
    // The header makes no section narrower than its least.
    const int width = column.width > 0 ? std::max(column.width, header->minimumSectionSize()) : 0;
    ColumnNeed need;
    need.stretching = width == 0;
    need.preferred = width;
    // With a room of 90, a column of width 120 gets a floor of 90 and one of width 60 keeps 60. A
    // fixed column's floor is its full width, and a stretching column's is 0, with room as its
    // minimum.
    need.floor = column.fixed ? width : std::min(width, room);
    need.minimum = room;
    stretching = stretching || need.stretching;
    needs.push_back(need);
    sections.push_back(static_cast<int>(i));
  }
  if (!stretching) return;
  const std::vector<int> widths = FitColumnWidths(needs, view_->viewport()->width());
  // needs and sections were filled together, so widths[k] belongs to section sections[k].
  for (size_t k = 0; k < sections.size(); ++k) header->resizeSection(sections[k], widths[k]);
}

void DbGrid::SetSortOrder(GridSortOrder order) {
  const auto& columns = model_->Columns();
  // Keys for unknown or unsortable columns are dropped without an error; the others keep their
  // order of precedence.
  std::erase_if(order, [&](const auto& key) {
    return key.first < 0 || key.first >= static_cast<int>(columns.size()) || !columns[key.first].sortable;
  });
  proxy_->SetSortOrder(std::move(order));
  ShowSortIndicator();
}

void DbGrid::SetRowColour(DataSetModel::RowColour colour) { model_->SetRowColour(std::move(colour)); }

// ---- Focus.

int DbGrid::FocusedRowIndex() const {
  const QModelIndex current = view_->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

int DbGrid::RowCount() const { return proxy_->rowCount(); }

int DbGrid::FirstVisibleColumn() const {
  for (int c = 0; c < proxy_->columnCount(); ++c)
    if (!view_->isColumnHidden(c)) return c;
  return 0;
}

// Shows the focus without moving the dataset: the selection model signals at once, and
// OnCurrentChanged sees following_ set. A row out of range clears the focus but leaves keptRow_
// alone.
void DbGrid::ShowFocus(int row) {
  following_ = true;
  if (row < 0 || row >= RowCount()) {
    view_->selectionModel()->clear();
  } else {
    const QModelIndex index = proxy_->index(row, FirstVisibleColumn());
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
  }
  following_ = false;
  // Needed even when the row stays the same: currentRowChanged is not sent then, though the row
  // count may have changed.
  UpdateNavigator();
}

void DbGrid::SetFocusedRowIndex(int row) {
  const int rows = RowCount();
  if (rows == 0) return;
  // With 5 rows, 9 becomes 4 and -3 becomes 0.
  row = std::clamp(row, 0, rows - 1);
  ShowFocus(row);
  keptRow_ = row;
  // This comes last because a record that cannot be reached makes the model read its snapshot
  // again, which re-enters OnSnapshotRebuilt; keptRow_ must already hold the wanted row.
  model_->MoveToRow(proxy_->SourceRow(row));
}

void DbGrid::OnCurrentChanged(const QModelIndex& current) {
  // A focus change that Search did not make ends the text typed so far, so the next letter starts
  // a new search.
  if (!searching_) search_.Reset();
  if (current.isValid()) keptRow_ = current.row();
  if (!following_ && current.isValid()) model_->MoveToRow(proxy_->SourceRow(current.row()));
  UpdateNavigator();
}

void DbGrid::FocusCurrentRecord() {
  const int source = model_->CurrentRow();
  // A record the proxy filters out maps to an invalid index, whose row() is -1, so the focus is
  // cleared.
  const int row = source < 0 ? -1 : proxy_->mapFromSource(model_->index(source, 0)).row();
  ShowFocus(row);
}

void DbGrid::OnSnapshotRebuilt(DataSetModel::Rebuild what) {
  if (RowCount() == 0) {
    ShowFocus(-1);
  } else if (what != DataSetModel::Rebuild::RecordsChanged || keptRow_ < 0) {
    FocusCurrentRecord();
  } else {
    // Other records are shown now, so the focus stays at its position and the dataset is moved
    // there. If row 7 was the last of 8 and its record is gone, the clamp gives row 6.
    SetFocusedRowIndex(keptRow_);
  }
}

// ---- Navigator, footer, header.

void DbGrid::UpdateNavigator() {
  const int row = FocusedRowIndex();
  // A model reset clears the view's current index, so -1 must not overwrite the row that
  // OnSnapshotRebuilt will return to.
  if (row >= 0) keptRow_ = row;
  navigator_->SetPosition(row, RowCount());
}

void DbGrid::UpdateFooter() {
  // isVisibleTo is true for a footer that is not hidden itself, even before the grid is on screen,
  // so its values are ready when the grid appears.
  if (footer_->isVisibleTo(this)) footer_->Update(*proxy_);
}

void DbGrid::OnHeaderClicked(int column) {
  const auto& columns = model_->Columns();
  if (column < 0 || column >= static_cast<int>(columns.size()) || !columns[column].sortable) {
    // The header has already moved its own arrow to the clicked section; this puts it back to the
    // real order.
    ShowSortIndicator();
    return;
  }
  const GridSortOrder& order = proxy_->SortOrder();
  // Asks the proxy's order, as the header's indicator has changed by now. The first click on a
  // column sorts ascending, the second descending, the third ascending again; any further sort
  // keys are replaced.
  const bool turn = !order.empty() && order.front().first == column && order.front().second == Qt::AscendingOrder;
  SetSortOrder({{column, turn ? Qt::DescendingOrder : Qt::AscendingOrder}});
}

void DbGrid::ShowSortIndicator() {
  const GridSortOrder& order = proxy_->SortOrder();
  QHeaderView* header = view_->horizontalHeader();
  if (order.empty()) {
    header->setSortIndicator(-1, Qt::AscendingOrder);
  } else {
    header->setSortIndicator(order.front().first, order.front().second);
  }
}

// ---- Keys.

bool DbGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Resize) FitColumns();
  if (watched != view_) return QWidget::eventFilter(watched, event);
  // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of firing a
  // shortcut bound to it, such as Delete.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsOwnerKey(key->key()) || IsSearchKey(key)) {
      event->accept();
      return true;
    }
  }
  // True keeps the key from the view; false leaves it to the view, as for the arrow keys.
  if (event->type() == QEvent::KeyPress) return HandleKey(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

bool DbGrid::HandleKey(QKeyEvent* key) {
  if (IsOwnerKey(key->key())) {
    emit KeyPressed(key->key());
    return true;
  }
  if (!IsSearchKey(key)) return false;
  Search(key->text());
  return true;
}

void DbGrid::Search(const QString& typed) {
  const GridSortOrder& order = proxy_->SortOrder();
  if (order.empty() || view_->isColumnHidden(order.front().first)) return;
  const int64_t now = clock_.elapsed();
  const QString candidate = search_.Candidate(typed, now);
  const int row = proxy_->RowStartingWith(order.front().first, candidate);
  // A letter that leads to no row is not accepted, so the text found so far stays and the focus
  // does not move.
  if (row < 0) return;
  search_.Accept(candidate, now);
  // SetFocusedRowIndex runs OnCurrentChanged before it returns, which would otherwise reset the
  // text just accepted.
  searching_ = true;
  SetFocusedRowIndex(row);
  searching_ = false;
}

}  // namespace widgets
