// One column of a data grid: which field it shows and how.
//
// A column names a field of the dataset (stored or calculated); a name the
// dataset does not have shows empty cells. Hidden columns are read into the
// grid's snapshot all the same, so that row colours and owners can use them.
#pragma once

#include <QString>
#include <Qt>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/value.h"

namespace widgets {

enum class FooterKind {
  None,
  Count,  // the number of rows shown
  Sum,    // the sum of the column over the rows shown
};

struct GridColumn {
  QString caption = {};
  std::string fieldName = {};
  int width = 0;         // pixels; 0 takes a share of the width the others leave
  bool fixed = false;    // the user cannot resize it
  // The room the column keeps for that many capital letters (or digits) of
  // the cell font on a narrow grid: the least a stretching column (width 0)
  // gets, and the floor a column with a width of its own gives way to (0:
  // the header's least); see column_fit.h.
  int minimumLetters = 0;
  bool hidden = false;   // in the snapshot, not on screen nor to screen readers; after every shown column
  bool checkBox = false; // drawn as a check box: ticked for 1, empty for 0 or null
  bool sortable = true;
  bool filterable = true;
  FooterKind footer = FooterKind::None;
  QString footerFormat = QStringLiteral("#,##0");  // "#,##0" or "#,##0.00"
  // "#,##0"-style number format of the cells ("#,##0.00": "1 234,56"); empty
  // shows the field's own display text.
  QString displayFormat = {};
  // Empty: check boxes centred, numbers right, everything else left.
  Qt::Alignment alignment = {};
  // When set, the cell text of a value (overrides displayFormat).
  std::function<QString(const data::Value&)> formatter = {};
};

// Throws std::invalid_argument unless every hidden column comes after every
// shown one, which the grid's models rely on.
inline void RequireHiddenColumnsLast(const std::vector<GridColumn>& columns) {
  const auto hidden = std::find_if(columns.begin(), columns.end(), [](const GridColumn& c) { return c.hidden; });
  if (std::any_of(hidden, columns.end(), [](const GridColumn& c) { return !c.hidden; }))
    throw std::invalid_argument("A grid's hidden columns come after its shown ones");
}

}  // namespace widgets
