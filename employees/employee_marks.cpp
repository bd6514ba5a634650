/*
 * Sets and clears the selection mark, either on the current record or in a walk over the whole
 * view. Both ways pair DisableControls with EnableControls even when a write throws; the walk
 * leaves that, and the return to the starting record, to HeldWalk.
 */
#include "employees/employee_marks.h"

#include "core/catalog/table_catalog.h"

namespace employees {
namespace {

constexpr const char* kMark = "*";

// Holds a view's lists back and brings the view back to its record.
class HeldWalk {
 public:
  explicit HeldWalk(data::DataSet& view) : view_(view), recNo_(view.IsEmpty() ? 0 : view.RecNo()) {
    view_.DisableControls();
  }
  ~HeldWalk() {
    try {
      // Position 0 stands for a view that was empty at the start, so there is nothing to return
      // to. An exception leaving a destructor would end the program, hence the catch.
      if (recNo_ > 0 && view_.Active() && !view_.IsEmpty()) view_.SetRecNo(recNo_);
    } catch (...) {  // the walk's own error is the one to report
    }
    view_.EnableControls();
  }
  HeldWalk(const HeldWalk&) = delete;
  HeldWalk& operator=(const HeldWalk&) = delete;

 private:
  data::DataSet& view_;
  std::int64_t recNo_;
};

}  // namespace

bool ToggleMark(data::DataSet& view) {
  if (view.IsEmpty()) return false;
  view.DisableControls();
  try {
    data::Field& mark = view.FieldByName(tables::col::kSelected);
    const bool marked = mark.AsString() == kMark;
    view.Edit();
    mark.SetAsString(marked ? "" : kMark);
    view.Post();
  } catch (...) {
    if (view.State() != data::DataSetState::Browse && view.Active()) view.Cancel();
    view.EnableControls();
    throw;
  }
  view.EnableControls();
  return true;
}

int MarkAll(data::DataSet& view, bool marked, const std::function<void(int done, int total)>& progress) {
  const int total = static_cast<int>(view.RecordCount());
  HeldWalk walk(view);
  int written = 0, done = 0;
  data::Field& mark = view.FieldByName(tables::col::kSelected);
  for (view.First(); !view.IsEmpty() && !view.Eof(); view.Next()) {
    // True when the record already is as wanted, which for clearing means an empty mark. With 5
    // records, 2 of them marked, marking all writes 3 and calls progress 5 times.
    const bool isMarked = marked ? mark.AsString() == kMark : mark.AsString().empty();
    if (!isMarked) {
      view.Edit();
      mark.SetAsString(marked ? kMark : "");
      view.Post();
      ++written;
    }
    if (progress) progress(++done, total);
  }
  return written;
}

}  // namespace employees
