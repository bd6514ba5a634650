// Moving the current record: ends, steps, record numbers, bookmarks,
// refresh, and the filter properties that re-position the dataset.
#include <cstdlib>

#include "framework/data/dataset.h"

namespace data {

// Moves the current record by driving the adapter's cursor and reading through the record filter.
// Each move first settles pending changes, by Post if fields were modified and otherwise by
// Cancel, then reads into a scratch buffer that is swapped with the active one on success. The
// cursor and the active record can drift apart, which cursorInSync_ tracks and UpdateCursorPos
// repairs. Resync works the other way and adopts whatever record the cursor is on; jumps,
// refreshes, posts and deletes end with it.
void DataSet::CheckBrowseMode() {
  CheckActive();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
    if (modified_) {
      Post();
    } else {
      Cancel();
    }
  }
}

GetResult DataSet::FetchRecord(RecordBuffer& buffer, GetMode mode) {
  for (;;) {
    const GetResult r = GetRecord(buffer, mode, false);
    if (r != GetResult::Ok || RecordAccepted(buffer)) return r;
    // Re-reading the same record would be rejected forever, so Eof ends the loop and leaves the
    // caller to try a neighbour.
    if (mode == GetMode::Current) return GetResult::Eof;
  }
}

bool DataSet::RecordAccepted(const RecordBuffer& buffer) {
  if (!filtered_ || !OnFilterRecord) return true;
  const DataSetState previous = state_;
  // Both the state and the candidate are saved so that they return to their earlier values, not to
  // fixed ones, even when the handler throws.
  const RecordBuffer* previousBuffer = filterBuffer_;
  state_ = DataSetState::Filter;
  filterBuffer_ = &buffer;
  bool accepted = false;
  try {
    accepted = OnFilterRecord(*this);
  } catch (...) {
    state_ = previous;
    filterBuffer_ = previousBuffer;
    throw;
  }
  state_ = previous;
  filterBuffer_ = previousBuffer;
  return accepted;
}

void DataSet::UpdateCursorPos() {
  // Without a current record there is nothing to place the cursor on, so it stays where it is.
  if (cursorInSync_ || !hasRecord_) return;
  InternalSetToRecord(active_);
  cursorInSync_ = true;
}

// Makes the record at the adapter's cursor current: that one, else the next,
// else the previous (then Eof, as the cursor ran into the end), else none.
void DataSet::Resync() {
  cursorInSync_ = false;
  bool atEnd = false;
  GetResult r = FetchRecord(scratch_, GetMode::Current);
  // With records 1, 2, 3 and the cursor on a rejected 2, this finds 3. If 3 is rejected too, the
  // cursor runs off the end and the Prior read walks back to 1, with Eof set.
  if (r != GetResult::Ok) r = FetchRecord(scratch_, GetMode::Next);
  if (r != GetResult::Ok) {
    r = FetchRecord(scratch_, GetMode::Prior);
    atEnd = true;
  }
  if (r == GetResult::Ok) {
    std::swap(active_, scratch_);
    hasRecord_ = bufferValid_ = cursorInSync_ = true;
    bof_ = false;
    eof_ = atEnd;
  } else {
    active_ = RecordBuffer{};
    hasRecord_ = bufferValid_ = false;
    bof_ = eof_ = true;
  }
  CalculateFields();
}

void DataSet::MoveToEnd(bool last) {
  cursorInSync_ = false;
  if (last) {
    InternalLast();
  } else {
    InternalFirst();
  }
  // The cursor sits outside the records, so one step inward reads the last or first accepted one.
  const GetResult r = FetchRecord(scratch_, last ? GetMode::Prior : GetMode::Next);
  hasRecord_ = bufferValid_ = r == GetResult::Ok;
  if (hasRecord_) {
    std::swap(active_, scratch_);
    cursorInSync_ = true;
  } else {
    active_ = RecordBuffer{};
  }
  // An empty result sets both flags; otherwise only the flag of the requested end is set.
  bof_ = !last || !hasRecord_;
  eof_ = last || !hasRecord_;
  CalculateFields();
}

void DataSet::First() {
  CheckBrowseMode();
  Fire(BeforeScroll);
  MoveToEnd(false);
  Notify(Notice::DataSetChanged);
  Fire(AfterScroll);
}

void DataSet::Last() {
  CheckBrowseMode();
  Fire(BeforeScroll);
  MoveToEnd(true);
  Notify(Notice::DataSetChanged);
  Fire(AfterScroll);
}

// Steps one accepted record at a time. With two records left, MoveBy(5) returns 2, stays on the
// last record and sets Eof; MoveBy(2) lands on the same record with Eof still false, since only a
// failed read sets it. Backward moves return a negative count.
int DataSet::MoveBy(int distance) {
  CheckBrowseMode();
  Fire(BeforeScroll);
  int moved = 0;
  // At the end already, no read or notice happens, yet both scroll events still fire.
  if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
    bof_ = eof_ = false;
    UpdateCursorPos();
    const GetMode mode = distance > 0 ? GetMode::Next : GetMode::Prior;
    const int steps = std::abs(distance);
    while (moved < steps) {
      // A failed read leaves the cursor past the end while active_ keeps the last good record, so
      // the flag must already be down for the next move to reposition.
      cursorInSync_ = false;  // until the record read is the active one
      if (FetchRecord(scratch_, mode) != GetResult::Ok) {
        (distance > 0 ? eof_ : bof_) = true;
        break;
      }
      std::swap(active_, scratch_);
      cursorInSync_ = true;
      ++moved;
    }
    // Calculated once for the final record, not for those passed on the way.
    if (moved > 0) CalculateFields();
    Notify(Notice::Scrolled);
  }
  Fire(AfterScroll);
  return distance > 0 ? moved : -moved;
}

int64_t DataSet::RecordCount() {
  CheckActive();
  return GetRecordCount();
}

int64_t DataSet::GetRecNo(const RecordBuffer& buffer) { return buffer.recNo; }

int64_t DataSet::RecNo() {
  CheckActive();
  // While OnFilterRecord runs, the number is that of the candidate record.
  return RecordAvailable() ? GetRecNo(CurrentBuffer()) : 0;
}

void DataSet::Reposition(const std::function<void()>& placeCursor) {
  CheckBrowseMode();
  Fire(BeforeScroll);
  cursorInSync_ = false;
  placeCursor();
  Resync();
  Notify(Notice::DataSetChanged);
  Fire(AfterScroll);
}

void DataSet::SetRecNo(int64_t n) {
  Reposition([&] { InternalSetRecNo(n); });
}

Bookmark DataSet::GetBookmark() const {
  // A record being inserted has no stored position yet, so it yields an empty bookmark.
  return hasRecord_ && state_ != DataSetState::Insert ? active_.bookmark : Bookmark();
}

void DataSet::GotoBookmark(const Bookmark& bookmark) {
  Reposition([&] { InternalGotoBookmark(bookmark); });
}

bool DataSet::BookmarkValid(const Bookmark& bookmark) { return !bookmark.empty(); }

int DataSet::CompareBookmarks(const Bookmark& a, const Bookmark& b) {
  // Two empty bookmarks give 0, an empty first one -1, an empty second one 1.
  if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void DataSet::Refresh() {
  CheckBrowseMode();
  Fire(BeforeRefresh);
  // The adapter refreshes around its cursor, so the cursor must be on the current record for
  // Resync to find it again.
  UpdateCursorPos();
  InternalRefresh();
  Resync();
  Notify(Notice::DataSetChanged);
  Fire(AfterRefresh);
}

void DataSet::InternalRefresh() {}
void DataSet::InternalSetFilter(bool, const std::string&, FilterOptions) {}

// ---- Filter properties.

void DataSet::SetFilter(std::string text) {
  if (Active() && filtered_) {
    CheckBrowseMode();
    // The adapter gets the new text before it is stored, so a filter it refuses by throwing leaves
    // the old text in place.
    InternalSetFilter(true, text, filterOptions_);
    filterText_ = std::move(text);
    First();
  } else {
    filterText_ = std::move(text);
  }
}

void DataSet::SetFilterOptions(FilterOptions options) {
  if (Active() && filtered_) {
    CheckBrowseMode();
    InternalSetFilter(true, filterText_, options);
    filterOptions_ = options;
    First();
  } else {
    filterOptions_ = options;
  }
}

void DataSet::SetFiltered(bool filtered) {
  if (!Active()) {
    filtered_ = filtered;
    return;
  }
  CheckBrowseMode();
  if (filtered != filtered_) {
    filtered_ = filtered;
    try {
      InternalSetFilter(filtered, filterText_, filterOptions_);
    } catch (...) {
      // The flag was switched before the call, so a refusal has to turn it back.
      filtered_ = !filtered;
      throw;
    }
  }
  First();
}

}  // namespace data
