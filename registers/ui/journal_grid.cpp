/*
 * Builds the journal list's column descriptions and its initial sort order. The sort names columns
 * by their position in the returned vector, so the two functions must change together.
 */
#include "registers/ui/journal_grid.h"

#include "core/catalog/table_catalog.h"
#include "registers/journal_state.h"

namespace registers {
namespace {

namespace col = tables::col;

widgets::GridColumn Column(const char* caption, const char* field, int width) {
  widgets::GridColumn c;
  c.caption = QString::fromUtf8(caption);
  c.fieldName = field;
  c.width = width;
  c.filterable = false;
  return c;
}

// Positions 0, 1 and 2 in the vector of JournalGridColumns. Inserting or moving a column among the
// first three requires the same change here, or the list sorts by the wrong column.
enum { kExported, kDate, kNumber };

}  // namespace

std::vector<widgets::GridColumn> JournalGridColumns() {
  widgets::GridColumn exported = Column("Дата и время выгрузки", col::kDdateExp, 175);
  exported.footer = widgets::FooterKind::Count;
  widgets::GridColumn sum = Column("Сумма", col::kSumma, 120);
  sum.displayFormat = QStringLiteral("#,##0.00");
  widgets::GridColumn id = Column("", col::kId, 0);
  id.hidden = true;
  return {exported,
          Column("Дата создания", col::kDdate, 125),
          Column("Номер", col::kINumber, 70),
          Column("Резидентство", col::kCitizen, 100),
          Column("Сотрудников", col::kPrsnCount, 100),
          sum,
          Column("Назначение платежа", col::kComment, 0),
          Column("КВД", col::kKvd, 50),
          Column("Состояние", kStateField, 135),
          id};
}

// The date decides first and the number only within one day: number 12 stands above number 11 of
// the same date, and both stand above number 40 of the day before.
std::vector<std::pair<int, Qt::SortOrder>> JournalSortOrder() {
  return {{kDate, Qt::DescendingOrder}, {kNumber, Qt::DescendingOrder}};
}

}  // namespace registers
