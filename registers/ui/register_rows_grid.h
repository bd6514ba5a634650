// The register editor's rows grid (cxGrid1): a table view over the rows
// model through a sorting proxy, with the footer under it — the number of
// rows under "Фамилия", the sum of "Сумма" ("#,##0.00") under it, the
// number of account numbers under "Номер счета".
//
// Sorted by the family name ascending at first; a click on a header sorts
// by that column (again: the other way round); rows equal in the sort key
// keep the editor's order. Rows are neither inserted nor deleted in the grid
// itself. Editable (SetEditable(true)): cells are selected one at a time,
// only the amount cells take the focus (a move to another column lands on
// "Сумма" of that row), and typing, F2, a double-click or Enter opens the
// amount editor. Not editable: whole rows are selected and nothing edits.
// Tab leaves the grid (arrows move between cells).
#pragma once

#include <QTableView>
#include <QWidget>
#include <vector>

#include "framework/widgets/grid_proxy.h"

class QLabel;

namespace widgets {
class HeaderAlignedStrip;
}

namespace registers {

class AmountDelegate;
class RegisterRowsModel;

// The view: while amounts only take the focus, a click, a double-click or
// a move onto another column lands on "Сумма" of that row; an open amount
// editor can be finished from outside.
class RegisterRowsView : public QTableView {
  Q_OBJECT

 public:
  explicit RegisterRowsView(AmountDelegate* delegate, QWidget* parent = nullptr);
  // Writes an open amount editor's value and closes it.
  void FinishEditing();
  void SetAmountsOnly(bool amountsOnly) { amountsOnly_ = amountsOnly; }

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // index itself, or "Сумма" of its row when amounts only take the focus
  // and index is in another column.
  QModelIndex FocusableAt(const QModelIndex& index) const;

  AmountDelegate* delegate_;
  bool amountsOnly_ = false;
};

class RegisterRowsGrid : public QWidget {
  Q_OBJECT

 public:
  explicit RegisterRowsGrid(QWidget* parent = nullptr);

  RegisterRowsModel* Model() const { return model_; }
  widgets::GridProxy* Proxy() const { return proxy_; }
  RegisterRowsView* View() const { return view_; }

  void SetEditable(bool editable);
  bool Editable() const { return editable_; }

  // The focused row in the shown order, -1 when none; its model row.
  int CurrentShownRow() const;
  int CurrentModelRow() const;
  // Focuses shown row `row`, clamped to the rows shown (nothing when none).
  void SetCurrentShownRow(int row);
  // Focuses the shown row of model row `row`.
  void SetCurrentModelRow(int row);
  // The model rows in the order shown.
  std::vector<int> ShownOrder() const;

  // The footer's texts.
  QString CountText() const;
  QString SumText() const;
  QString AccountCountText() const;

 signals:
  // The focused row changed (a move in the rows, also after a change of the
  // rows themselves).
  void CurrentRowChanged();

 private:
  void UpdateFooter();
  void KeepFocusOnAmounts(const QModelIndex& current);

  RegisterRowsModel* model_;
  widgets::GridProxy* proxy_;
  AmountDelegate* delegate_;
  RegisterRowsView* view_;
  widgets::HeaderAlignedStrip* footer_;
  QLabel* count_;
  QLabel* sum_;
  QLabel* accounts_;
  bool editable_ = false;
};

}  // namespace registers
