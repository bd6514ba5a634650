// The item roles the grids' models give beyond Qt's own, one numbering for
// every grid model (the dataset grid's DataSetModel, the register editor's
// rows), so that one proxy (GridProxy) sorts them all.
#pragma once

#include <Qt>

namespace widgets {

enum GridRole : int {
  // The row's record number (qint64); dataset grids only.
  kRecNoRole = Qt::UserRole + 1,
  // What the row sorts by in that column: a QByteArray collation key for
  // texts (collation_key.h), a number (qint64 or double) for numbers and
  // dates; an invalid QVariant (null) sorts first.
  kSortKeyRole = Qt::UserRole + 2,
};

}  // namespace widgets
