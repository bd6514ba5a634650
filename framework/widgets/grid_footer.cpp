/*
 * Builds a right-aligned label for each column with a footer kind and fills it with a row count or
 * a sum. SetColumns comes before Update, since it makes the labels and keeps the column list that
 * Update walks. Update takes the row count from the proxy but the values from the model behind it.
 */
#include "framework/widgets/grid_footer.h"

#include <QLabel>

#include "framework/widgets/dataset_model.h"
#include "framework/widgets/grid_proxy.h"
#include "framework/text/number_text.h"

namespace widgets {

void GridFooter::SetColumns(const std::vector<GridColumn>& columns) {
  ClearCells();
  columns_ = columns;
  bool any = false;
  for (size_t c = 0; c < columns_.size(); ++c) {
    if (columns_[c].footer == FooterKind::None) continue;
    auto* cell = new QLabel;
    cell->setObjectName(QStringLiteral("footer_") + QString::fromStdString(columns_[c].fieldName));
    cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell->setFrameShape(QFrame::StyledPanel);
    SetCell(static_cast<int>(c), cell);
    any = true;
  }
  setVisible(any);
}

void GridFooter::Update(const GridProxy& proxy) {
  const DataSetModel* model = proxy.Model();
  const int rows = proxy.rowCount();
  for (size_t c = 0; c < columns_.size(); ++c) {
    auto* cell = qobject_cast<QLabel*>(Cell(static_cast<int>(c)));
    if (!cell) continue;
    const GridColumn& column = columns_[c];
    // Count keeps this starting value; a sum restarts from 0 and stays 0 when the proxy has no
    // DataSetModel.
    double value = rows;
    if (column.footer == FooterKind::Sum) {
      value = 0;
      // The sum takes no order: over the model's rows when the proxy shows
      // them all (no mapping through it), else over the rows it shows.
      const bool all = model && rows == model->rowCount();
      // With 3 of 10 rows shown, r runs from 0 to 2 and SourceRow turns each into its model row.
      for (int r = 0; model && r < rows; ++r)
        value += NumberOf(model->ValueAt(all ? r : proxy.SourceRow(r), static_cast<int>(c)));
    }
    cell->setText(GroupedNumber(value, FormatDecimals(column.footerFormat)));
  }
}

QString GridFooter::Text(int column) const {
  const auto* cell = qobject_cast<const QLabel*>(Cell(column));
  return cell ? cell->text() : QString();
}

}  // namespace widgets
