/*
 * Builds the filter boxes as cells of the strip, which owns and places them. Each box reports its
 * edits under its column's index in the vector given to SetColumns.
 */
#include "framework/widgets/grid_filter_row.h"

#include <QLineEdit>

namespace widgets {

void GridFilterRow::SetColumns(const std::vector<GridColumn>& columns) {
  // Deleting the old boxes emits no FilterTextChanged, so a filter text held elsewhere stays until
  // it is cleared there.
  ClearCells();
  bool any = false;
  for (size_t c = 0; c < columns.size(); ++c) {
    const GridColumn& column = columns[c];
    if (column.hidden || !column.filterable || column.checkBox) continue;
    auto* box = new QLineEdit;
    box->setObjectName(QStringLiteral("filter_") + QString::fromStdString(column.fieldName));
    box->setAccessibleName(QStringLiteral("Фильтр: ") + column.caption.trimmed());
    box->setClearButtonEnabled(true);
    const int index = static_cast<int>(c);
    connect(box, &QLineEdit::textChanged, this, [this, index](const QString& text) { emit FilterTextChanged(index, text); });
    SetCell(index, box);
    any = true;
  }
  setVisible(any);
}

QLineEdit* GridFilterRow::Box(int column) const { return qobject_cast<QLineEdit*>(Cell(column)); }

}  // namespace widgets
