/*
 * Shows the register's rows in a table, with a strip of totals under the matching columns. The
 * view sits on a sorting proxy, so its indexes count shown rows, while the model and the footer
 * work in the editor's own order; mapToSource and mapFromSource are the bridge between the two.
 * Changes in the model recompute the footer, while changes of the current cell, a sort or a proxy
 * reset emit CurrentRowChanged. SetEditable switches selection, edit triggers and the rule that
 * only amount cells take the focus.
 */
#include "registers/ui/register_rows_grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "framework/widgets/grid_proxy.h"
#include "framework/widgets/header_aligned_strip.h"
#include "framework/text/number_text.h"
#include "registers/register_rows.h"
#include "registers/ui/amount_delegate.h"
#include "registers/ui/register_rows_model.h"

namespace registers {

namespace {

QLabel* FooterCell(const char* name) {
  auto* cell = new QLabel;
  cell->setObjectName(QString::fromLatin1(name));
  cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cell->setFrameShape(QFrame::StyledPanel);
  return cell;
}

// In the order of RegisterRowsModel::Column, so a new column needs its width at the same place.
// The 130 of kSecondNam gives way to the stretch mode set in the constructor.
constexpr int kWidths[RegisterRowsModel::kColumnCount] = {120, 100, 130, 165, 95, 70, 110};

}  // namespace

RegisterRowsView::RegisterRowsView(AmountDelegate* delegate, QWidget* parent)
    : QTableView(parent), delegate_(delegate) {}

// An invalid index comes back unchanged, so a click below the rows keeps its usual effect. With
// amounts only, a cell at row 3, column 1 gives row 3, column 4 (kSumma), while column 5 (kVzs)
// stays as it is.
QModelIndex RegisterRowsView::FocusableAt(const QModelIndex& index) const {
  if (!amountsOnly_ || !index.isValid() || RegisterRowsModel::IsAmountColumn(index.column())) return index;
  return model()->index(index.row(), RegisterRowsModel::kSumma);
}

// The base class picks the target cell and the result is then redirected within its row. Left from
// "Сумма" reaches column 3 and comes back, so the focus stays; Right from "ВЗС" reaches column 6
// and lands on "Сумма" of the same row.
QModelIndex RegisterRowsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  return FocusableAt(QTableView::moveCursor(action, modifiers));
}

// A redirected left press does not reach the base handler, which would make the clicked cell
// current. Other buttons do reach it, and the grid's KeepFocusOnAmounts then corrects the current
// cell.
void RegisterRowsView::mousePressEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  const QModelIndex target = FocusableAt(at);
  if (target != at && event->button() == Qt::LeftButton) {
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(target);
    return;
  }
  QTableView::mousePressEvent(event);
}

// The base handler would try to edit the cell under the mouse, which is not editable when
// redirected, so the editor is opened on the target by hand. When the focus is not limited to
// amounts, target equals at and this branch is not taken.
void RegisterRowsView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  const QModelIndex target = FocusableAt(at);
  if (target != at && event->button() == Qt::LeftButton) {
    setCurrentIndex(target);
    edit(target);
    return;
  }
  QTableView::mouseDoubleClickEvent(event);
}

// The value is committed before the editor is closed, since closing discards what was typed.
// NoHint keeps the view from moving on to another cell. Without an open editor nothing happens.
void RegisterRowsView::FinishEditing() {
  if (QWidget* editor = delegate_->OpenEditor()) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

RegisterRowsGrid::RegisterRowsGrid(QWidget* parent)
    : QWidget(parent),
      model_(new RegisterRowsModel(this)),
      proxy_(new widgets::GridProxy(this)),
      delegate_(new AmountDelegate(this)) {
  proxy_->SetRowsModel(model_);
  view_ = new RegisterRowsView(delegate_, this);
  view_->setModel(proxy_);
  view_->setItemDelegateForColumn(RegisterRowsModel::kSumma, delegate_);
  view_->setItemDelegateForColumn(RegisterRowsModel::kVzs, delegate_);
  view_->setSortingEnabled(true);
  // Enabling sorting already sorts by the header's current indicator, so the initial column is
  // chosen after it.
  view_->sortByColumn(RegisterRowsModel::kLastName, Qt::AscendingOrder);
  view_->setTabKeyNavigation(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  view_->setWordWrap(false);
  view_->horizontalHeader()->setHighlightSections(false);
  for (int c = 0; c < RegisterRowsModel::kColumnCount; ++c) view_->setColumnWidth(c, kWidths[c]);
  // A resize mode for a single section needs that section to exist, so this must come after
  // setModel.
  view_->horizontalHeader()->setSectionResizeMode(RegisterRowsModel::kSecondNam, QHeaderView::Stretch);

  footer_ = new widgets::HeaderAlignedStrip(view_, this);
  count_ = FooterCell("footer_LAST_NAME");
  accounts_ = FooterCell("footer_NCARD");
  sum_ = FooterCell("footer_SUMMA");
  footer_->SetCell(RegisterRowsModel::kLastName, count_);
  footer_->SetCell(RegisterRowsModel::kNCard, accounts_);
  footer_->SetCell(RegisterRowsModel::kSumma, sum_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  layout->addWidget(footer_);

  // A reset clears the current index without a currentChanged, and a sort can move the current
  // record to another row, so both are reported here as well.
  connect(proxy_, &QAbstractItemModel::modelReset, this, [this] { emit CurrentRowChanged(); });
  connect(proxy_, &QAbstractItemModel::layoutChanged, this, [this] { emit CurrentRowChanged(); });
  connect(model_, &QAbstractItemModel::rowsInserted, this, &RegisterRowsGrid::UpdateFooter);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &RegisterRowsGrid::UpdateFooter);
  connect(model_, &QAbstractItemModel::modelReset, this, &RegisterRowsGrid::UpdateFooter);
  connect(model_, &QAbstractItemModel::dataChanged, this, &RegisterRowsGrid::UpdateFooter);
  // Connected after setModel, which gives the view a new selection model. When KeepFocusOnAmounts
  // moves the cell, the nested currentChanged reports first and this call reports again, so
  // listeners can get CurrentRowChanged twice for one move; both times the current cell is already
  // on "Сумма".
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    KeepFocusOnAmounts(current);
    emit CurrentRowChanged();
  });
  // editable_ is false already, but the view still has Qt's default selection and edit triggers
  // until this call.
  SetEditable(false);
  UpdateFooter();
}

// An open editor is finished first, so that an amount being typed is still written to the model
// when editing is switched off.
void RegisterRowsGrid::SetEditable(bool editable) {
  if (!editable) view_->FinishEditing();
  editable_ = editable;
  view_->SetAmountsOnly(editable);
  view_->setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  // No editing on a click of the current cell: its delayed start would
  // replace an editor that keys typed meanwhile have opened, losing them.
  view_->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
  // Sets the current row again under the new selection behaviour: the whole row when read-only,
  // its "Сумма" cell when editable. This reads editable_, which therefore has to be assigned
  // above.
  const int row = CurrentShownRow();
  if (row >= 0) SetCurrentShownRow(row);
}

// Catches moves that bypass the view's own overrides, such as setCurrentIndex from code. The call
// it causes arrives on an amount column and returns at once, so it does not recurse further.
void RegisterRowsGrid::KeepFocusOnAmounts(const QModelIndex& current) {
  if (!editable_ || !current.isValid() || RegisterRowsModel::IsAmountColumn(current.column())) return;
  view_->setCurrentIndex(proxy_->index(current.row(), RegisterRowsModel::kSumma));
}

int RegisterRowsGrid::CurrentShownRow() const {
  const QModelIndex current = view_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

// Differs from the shown row once sorting reorders the rows: if model rows 0 and 1 are shown the
// other way round, shown row 0 gives 1.
int RegisterRowsGrid::CurrentModelRow() const {
  const QModelIndex current = view_->currentIndex();
  return current.isValid() ? proxy_->mapToSource(current).row() : -1;
}

// The empty case returns before the clamp, whose upper bound would be -1, below the lower one.
// With 5 rows, 9 becomes 4 and -1 becomes 0. A read-only grid keeps the current column, or takes
// column 0 when there is no current cell.
void RegisterRowsGrid::SetCurrentShownRow(int row) {
  const int rows = proxy_->rowCount();
  if (rows == 0) return;
  row = std::clamp(row, 0, rows - 1);
  const int column = editable_ ? RegisterRowsModel::kSumma : std::max(0, view_->currentIndex().column());
  const QModelIndex index = proxy_->index(row, column);
  view_->setCurrentIndex(index);
  view_->scrollTo(index);
}

void RegisterRowsGrid::SetCurrentModelRow(int row) {
  const QModelIndex shown = proxy_->mapFromSource(model_->index(row, 0));
  if (shown.isValid()) SetCurrentShownRow(shown.row());
}

// Element i is the model row shown at place i: {2, 0, 1} means that model row 2 is shown first.
std::vector<int> RegisterRowsGrid::ShownOrder() const {
  std::vector<int> order;
  const int rows = proxy_->rowCount();
  order.reserve(rows);
  for (int r = 0; r < rows; ++r) order.push_back(proxy_->mapToSource(proxy_->index(r, 0)).row());
  return order;
}

// Recomputes all three texts from the whole model at each change. The order of the rows plays no
// part, so sorting does not call it.
void RegisterRowsGrid::UpdateFooter() {
  const std::vector<RowInput>& rows = model_->Rows();
  count_->setText(widgets::GroupedNumber(static_cast<double>(rows.size()), 0));
  sum_->setText(widgets::GroupedNumber(model_->AmountSum(), 2));
  accounts_->setText(widgets::GroupedNumber(AccountCount(rows), 0));
}

QString RegisterRowsGrid::CountText() const { return count_->text(); }
QString RegisterRowsGrid::SumText() const { return sum_->text(); }
QString RegisterRowsGrid::AccountCountText() const { return accounts_->text(); }

}  // namespace registers
