// GridDelegate: how a grid's cells are drawn; it paints only (the grid is
// read-only). No focus rectangle; a check-box cell shows just its box,
// centred, from Qt::CheckStateRole; a text cut off by its column shows in
// full as a tooltip.
#pragma once

#include <QStyledItemDelegate>

namespace widgets {

class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace widgets
