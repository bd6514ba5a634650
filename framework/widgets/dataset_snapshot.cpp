#include "framework/widgets/dataset_snapshot.h"

#include <algorithm>

namespace widgets {
namespace {

// FNV-1a over the bookmark's bytes and a separator (Snapshot::identity starts
// from the FNV offset basis).
uint64_t MixBookmark(uint64_t hash, const data::Bookmark& bookmark) {
  constexpr uint64_t kPrime = 1099511628211ull;
  for (const char c : bookmark) hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
  return (hash ^ 0x100u) * kPrime;
}

// The walk itself; REQUIRES: controls disabled, ds open and not empty.
void Walk(data::DataSet& ds, const std::vector<data::Field*>& fields, Snapshot& snap) {
  const data::Bookmark noted = ds.GetBookmark();
  const bool wasBof = ds.Bof();
  const bool wasEof = ds.Eof();
  int notedRow = -1;
  const size_t width = fields.size();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const data::Bookmark mark = ds.GetBookmark();
    if (mark == noted) notedRow = snap.Rows();
    snap.identity = MixBookmark(snap.identity, mark);
    snap.recNos.push_back(ds.RecNo());
    snap.cells.resize(snap.cells.size() + width);
    ReadCurrentRecord(fields, snap.cells.data() + snap.cells.size() - width);
  }
  if (noted.empty()) return;
  ds.GotoBookmark(noted);
  if (wasEof && notedRow == snap.Rows() - 1) ds.Next();  // stays on the last record, Eof again
  if (wasBof && notedRow == 0) ds.Prior();               // stays on the first record, Bof again
}

}  // namespace

void ReadCurrentRecord(const std::vector<data::Field*>& fields, data::Value* out) {
  for (size_t i = 0; i < fields.size(); ++i) {
    out[i] = data::Value();
    if (fields[i]) fields[i]->Owner().GetFieldValue(*fields[i], out[i]);
  }
}

Snapshot ReadSnapshot(data::DataSet& ds, const std::vector<data::Field*>& fields, int expectedRows) {
  Snapshot snap;
  snap.columns = static_cast<int>(fields.size());
  if (!ds.Active() || ds.IsEmpty()) return snap;
  const auto rows = static_cast<size_t>(std::max<int64_t>(expectedRows, ds.RecordCountHint()));
  snap.recNos.reserve(rows);
  snap.cells.reserve(rows * fields.size());
  ds.DisableControls();
  try {
    Walk(ds, fields, snap);
  } catch (...) {
    try {
      ds.EnableControls();
    } catch (...) {  // the walk's own error is the one to report
    }
    throw;
  }
  ds.EnableControls();
  return snap;
}

}  // namespace widgets
