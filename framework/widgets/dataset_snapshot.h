// Reading every visible record of a dataset at once, for a grid.
//
// The walk runs with the dataset's controls disabled, from the first record
// to the end, and comes back to the record the dataset stood on (by its
// bookmark), with Bof/Eof as they were when that record is the first/last.
// The walk is seen by the dataset's events: BeforeScroll/AfterScroll and
// OnCalcFields run for every record (calculated fields are read as they are
// computed), and the closing EnableControls notifies the listeners once.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/data/dataset.h"

namespace widgets {

struct Snapshot {
  int columns = 0;
  std::vector<int64_t> recNos;      // RecNo() of each row, in table order
  std::vector<data::Value> cells;   // row after row, `columns` values each
  uint64_t identity = 14695981039346656037ull;  // equal for the same records in the same order

  int Rows() const { return static_cast<int>(recNos.size()); }
};

// The visible records of ds with the values of fields (a nullptr reads null).
// Empty when ds is closed. REQUIRES: ds is closed or in browse state (a walk
// would post or cancel pending changes). `expectedRows` and the dataset's
// RecordCountHint() only size the storage.
Snapshot ReadSnapshot(data::DataSet& ds, const std::vector<data::Field*>& fields, int expectedRows = 0);

// The values of fields for the dataset's current record, into out[0..fields.size()).
void ReadCurrentRecord(const std::vector<data::Field*>& fields, data::Value* out);

}  // namespace widgets
