/*
 * Draws cells through the widget's style, taking a separate path for check-box cells. Both
 * painting and the tooltip test start from initStyleOption, so the text measured is the text
 * drawn.
 */
#include "framework/widgets/grid_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace widgets {
namespace {

// An unticked box is still a valid value (Qt::Unchecked), so validity, not the value, tells check
// cells from the others.
bool IsCheckCell(const QModelIndex& index) { return index.data(Qt::CheckStateRole).isValid(); }

}  // namespace

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // The base paint calls this override too, so ordinary cells lose the focus rectangle as well.
  option->state &= ~QStyle::State_HasFocus;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!IsCheckCell(index)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  // The cell's background and selection, without text or indicator.
  QStyleOptionViewItem panel = opt;
  panel.features &= ~QStyleOptionViewItem::HasCheckIndicator;
  panel.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

  QStyleOptionViewItem box = opt;
  // Measured from opt, which still has the check indicator feature that panel lost. Only the size
  // is used: a 16x16 box in a 60x20 cell lands 22 pixels from the left and 2 from the top.
  const QRect indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
  box.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, indicator.size(), opt.rect);
  box.state &= ~QStyle::State_HasFocus;
  box.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
  style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid() || IsCheckCell(index))
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  // A text needing 140 pixels in a 100-pixel column gets the tooltip; one needing 90 does not.
  if (sizeHint(opt, index).width() > opt.rect.width() && !opt.text.isEmpty()) {
    QToolTip::showText(event->globalPos(), opt.text, view);
  } else {
    // Removes the tip of a cut-off cell when the pointer moves on to one that fits.
    QToolTip::hideText();
  }
  return true;
}

}  // namespace widgets
