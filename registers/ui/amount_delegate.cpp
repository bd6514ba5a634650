/*
 * Edits an amount cell in a line box whose validator decides what may be typed and what may be
 * stored. Each edit that leaves acceptable text emits commitData, on which the view calls
 * setModelData. The view may then call setEditorData on the open box, which therefore avoids
 * replacing text that already means the cell's amount.
 */
#include "registers/ui/amount_delegate.h"

#include <QLineEdit>
#include <QValidator>

#include "registers/amount_text.h"

namespace registers {

namespace {

class AmountValidator : public QValidator {
 public:
  using QValidator::QValidator;

  // Empty is acceptable so that a cell can be cleared. Intermediate lets typing go on but fails
  // hasAcceptableInput, so a partial text is not stored.
  State validate(QString& input, int&) const override {
    switch (ClassifyAmountText(input.toStdString())) {
      case AmountTextState::Empty:
      case AmountTextState::Complete: return Acceptable;
      case AmountTextState::Partial: return Intermediate;
      default: return Invalid;
    }
  }
};

// The amount a box's text stands for; nullopt for an empty or partial text.
std::optional<double> AmountOf(const QLineEdit& box) { return ParseAmount(box.text().toStdString()); }

}  // namespace

QWidget* AmountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QStringLiteral("amountEditor"));
  box->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setFrame(false);
  box->setValidator(new AmountValidator(box));
  auto* self = const_cast<AmountDelegate*>(this);
  // textEdited fires for the user's edits but not for setText, so filling the box does not write
  // back to the model.
  connect(box, &QLineEdit::textEdited, self, [self, box] {
    if (box->hasAcceptableInput()) emit self->commitData(box);
  });
  open_ = box;
  return box;
}

void AmountDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* box = qobject_cast<QLineEdit*>(editor);
  if (!box) return;
  const QString shown = index.data(Qt::EditRole).toString();
  const std::optional<double> cell = ParseAmount(shown.toStdString());
  // Amounts are compared, not texts: a typed "12,5" stays as it is when the cell shows "12,50".
  if (box->hasAcceptableInput() && !box->text().isEmpty() && AmountOf(*box) == cell) return;
  box->setText(shown);
  box->selectAll();
}

void AmountDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* box = qobject_cast<QLineEdit*>(editor);
  if (box && box->hasAcceptableInput()) model->setData(index, box->text(), Qt::EditRole);
}

}  // namespace registers
