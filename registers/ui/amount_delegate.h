// The amount cells' editor: a right-aligned line box that takes an amount
// text (amount_text.h: "1234,56", "1234.56", "1 234,56", a leading minus,
// two decimals, twelve digits) and refuses anything else as it is typed.
// Every change that makes a whole amount (or empties the box) is written to
// the model at once, not only when the editor closes.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

namespace registers {

class AmountDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Shows the cell's amount unless the box already shows that amount (so a
  // write made while typing leaves the typed text alone).
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  // The editor open now, or nullptr.
  QLineEdit* OpenEditor() const { return open_; }

 private:
  mutable QPointer<QLineEdit> open_;
};

}  // namespace registers
