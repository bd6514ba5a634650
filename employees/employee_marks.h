// The selection mark of employees (SELECTED "*" = marked): the toggle of the
// current employee and the marking or clearing of every employee of a view.
// Shared by the employee pages' commands and the command line's "mark".
// Every write is one edit and post of one record under its record lock; a
// record locked by another copy stops the work with the dataset's error,
// the records done so far staying changed.
#pragma once

#include <functional>

#include "framework/data/dataset.h"

namespace employees {

// Toggles the current record's mark ("*" ↔ ""), its lists repainted once.
// Returns false, changing nothing, when the view has no current record.
// REQUIRES: view is open.
bool ToggleMark(data::DataSet& view);

// Marks (marked) or clears every record of the view (every record that
// passes its filter, in table order), writing only the records whose mark
// changes, with the view's lists held back meanwhile; progress(done, total)
// is called after each record. The view ends on the record it stood on.
// Returns the number of records written. REQUIRES: view is open.
int MarkAll(data::DataSet& view, bool marked, const std::function<void(int done, int total)>& progress = {});

}  // namespace employees
