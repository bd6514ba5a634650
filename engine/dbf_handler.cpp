// Navigation: the skipping rules, the read-ahead window and the index slots.

#include <algorithm>
#include <cstring>

#include "engine/dbf_errors.h"
#include "engine/dbf_handler.h"

namespace {

std::vector<TdbExpField> ExpressionFields(const DBF_dBaseFld& table) {
  std::vector<TdbExpField> fields;
  for (int n = 1; n <= table.FieldCount(); ++n) {
    const DbfFieldDesc& f = table.Field(n);
    fields.push_back({f.name, f.type, n, f.offset, f.width, f.decimals});
  }
  return fields;
}

}  // namespace

// The base opens the file before link_ is built, so the field list and names it needs are already
// there. The window holds whole records only: with 100-byte records 32768 / 100 gives 327 records,
// 32700 bytes, and a record longer than 32768 still gets room for one.
DBF_dBHandler::DBF_dBHandler(const std::string& path, bool shared, bool writable, const std::string& key)
    : DBF_dBaseFld(path, shared, writable, key),
      link_(FileName(), TableName(), ExpressionFields(*this)) {
  // Expressions ask this object for the record number and BOF/EOF through its TdbExpTableState
  // side.
  link_.SetState(this);
  const auto record = static_cast<std::size_t>(std::max(RecordLength(), 1));
  window_.resize(std::max<std::size_t>(kWindowBytes / record, 1) * record);
}

DBF_dBHandler::~DBF_dBHandler() { readAhead_ = false; }

// --- read-ahead window ---------------------------------------------------------

void DBF_dBHandler::SetReadAhead(bool on) {
  if (on && !readAhead_) windowLength_ = 0;  // a fresh scan reads fresh data
  readAhead_ = on;
}

void DBF_dBHandler::SetForwardWalks(bool on) {
  forwardWalks_ = on;
  // Emptied on switching either way, so no bytes read under the previous mode are served.
  windowLength_ = 0;
  if (on) {
    const auto record = static_cast<std::size_t>(std::max(RecordLength(), 1));
    // The window only grows here and is not shrunk when walks go off; read-ahead refills stay at
    // kWindowBytes because RefillBytes computes their size itself.
    window_.resize(std::max(window_.size(), std::max<std::size_t>(kScanBytes / record, 1) * record));
  }
}

std::size_t DBF_dBHandler::RefillBytes(std::uint64_t offset) {
  const auto record = static_cast<std::size_t>(std::max(RecordLength(), 1));
  if (readAhead_) return std::max<std::size_t>(kWindowBytes / record, 1) * record;
  // A walk's refills start small and double up to the whole window, so that
  // a walk broken at every record (an edit between two Next) reads little.
  const std::size_t reach = std::min(walkRecords_, window_.size() / record);
  // Unless a move drops the walk, the reach goes 4, 8, 16 and so on, up to the records the window
  // can hold.
  walkRecords_ = std::min(walkRecords_ * 2, window_.size() / record);
  if (!filterActive_) return reach * record;
  // Up to the last record of the set within reach, and one record after it
  // (a record is served from the window only with one more behind it).
  const std::int64_t first =
      static_cast<std::int64_t>((offset - static_cast<std::uint64_t>(HeaderLength())) / record) + 1;
  // With first = 10 and reach = 4, end is 14. If the set holds 11, 12 and 13, last stops at 12 and
  // four records (10 to 13) are read; if the next one is 50, last stays 10 and two are read.
  const std::int64_t end = first + static_cast<std::int64_t>(reach);
  std::int64_t last = first;
  for (std::int64_t n = set_.NextSet(first + 1); n > 0 && n + 1 < end; n = set_.NextSet(n + 1)) last = n;
  return static_cast<std::size_t>(last - first + 2) * record;
}

std::size_t DBF_dBHandler::ReadAt(std::uint64_t offset, void* buffer, std::size_t length) {
  if ((!readAhead_ && !walking_) || offset < static_cast<std::uint64_t>(HeaderLength()))
    return DBF_dBaseFld::ReadAt(offset, buffer, length);
  const std::uint64_t windowEnd = windowStart_ + windowLength_;
  // One more record must lie behind the requested one. A window over records 10 to 13 thus serves
  // 10 to 12, and asking for 13 refills from 13.
  const bool inside = windowLength_ > 0 && offset >= windowStart_ &&
                      offset + length + static_cast<std::uint64_t>(RecordLength()) <= windowEnd;
  if (!inside) {
    // Cleared first, so that a read that throws leaves an empty window instead of a length over
    // bytes that may be half replaced.
    windowLength_ = 0;
    windowLength_ = DBF_dBaseFld::ReadAt(offset, window_.data(), std::min(window_.size(), RefillBytes(offset)));
    windowStart_ = offset;
  }
  // Near the end of the file the refill can be short; the caller then gets fewer bytes than it
  // asked for.
  const std::size_t available = static_cast<std::size_t>(
      std::min<std::uint64_t>(length, windowStart_ + windowLength_ - offset));
  std::memcpy(buffer, window_.data() + (offset - windowStart_), available);
  return available;
}

void DBF_dBHandler::WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) {
  DBF_dBaseFld::WriteAt(offset, buffer, length);
  const std::uint64_t from = std::max(offset, windowStart_);
  const std::uint64_t to = std::min(offset + length, windowStart_ + windowLength_);
  // Only the overlap is copied, after the file write has succeeded. An empty window gives to <=
  // from, so nothing is touched.
  if (from < to)
    std::memcpy(window_.data() + (from - windowStart_),
                static_cast<const unsigned char*>(buffer) + (from - offset), to - from);
}

// --- skipping rules ------------------------------------------------------------

bool DBF_dBHandler::FilterAccepts() { return !filterActive_ || set_.Test(RecNo()); }

// Deletion is tested first, so the filter is not asked about a record already dropped.
bool DBF_dBHandler::Accepted() { return (!IsDeleted() || AcceptDeleted()) && FilterAccepts(); }

std::int32_t DBF_dBHandler::NextFromSet(std::int32_t code) {
  if (set_.Highest() < 1) {
    SetEOF(true);
    SetBOF(true);
    return 0;
  }
  std::int64_t found = 0;
  switch (code) {
    case kGoFirst: found = set_.NextSet(1); break;
    case kGoLast: found = set_.PrevSet(set_.Highest()); break;
    // Widened to 64 bits before adding, so the highest record number cannot overflow.
    case kGoNext: found = set_.NextSet(static_cast<std::int64_t>(RecNo()) + 1); break;
    default: found = set_.PrevSet(static_cast<std::int64_t>(RecNo()) - 1); break;
  }
  if (found == 0) (code == kGoFirst || code == kGoNext) ? SetEOF(true) : SetBOF(true);
  return static_cast<std::int32_t>(found);
}

void DBF_dBHandler::GoRecord(std::int32_t code) {
  if (forwardWalks_ && code != kGoNext) {
    windowLength_ = 0;
    walkRecords_ = kFirstWalkRecords;
  }
  struct Walking {
    bool& flag;
    ~Walking() { flag = false; }
  } walking{walking_};
  // The guard above clears the flag on every exit, exceptions included; otherwise later reads of
  // other kinds would be served from the window.
  walking_ = forwardWalks_ && (code == kGoNext || code == kGoFirst);
  SetEOF(false);
  SetBOF(false);
  // A record number bypasses the set and Accepted, so filtered-out and deleted records can be
  // reached.
  if (code >= 0) {
    DBF_dBaseFld::GoRecord(code);
    return;
  }
  const bool forward = code == kGoNext || code == kGoFirst || code == kGoCurrent;
  std::int32_t step = code;
  while (true) {
    if (filterActive_ && step != kGoCurrent) {
      const std::int32_t candidate = NextFromSet(step);
      if (candidate == 0) return;
      // The set may name records beyond the count held in memory, so the header is read again
      // before the record is taken as lost.
      if (candidate > RecordCount()) RefreshHeader();
      if (candidate > RecordCount()) {
        // The file lost records the set still names.
        BlankRecord();
        SetEOF(true);
        return;
      }
      DBF_dBaseFld::GoRecord(candidate);
    } else {
      DBF_dBaseFld::GoRecord(step);
    }
    if (IsEOF() || IsBOF()) {
      BlankRecord();
      return;
    }
    if (Accepted()) return;
    // After the first candidate the move becomes a single step: First and Current go on with Next,
    // Last with Prior.
    step = forward ? kGoNext : kGoPrior;
  }
}

void DBF_dBHandler::SkipRecords(std::int32_t n) {
  // Each step skips rejected records itself, so n counts visible ones. Nothing moves if EOF or BOF
  // is already set.
  for (std::int32_t i = 0; i < std::abs(n) && !IsEOF() && !IsBOF(); ++i)
    GoRecord(n > 0 ? kGoNext : kGoPrior);
}

// --- writes and index slots ----------------------------------------------------

void DBF_dBHandler::AppendRecord() {
  LockIndexes();
  DBF_dBaseFld::AppendRecord();
}

void DBF_dBHandler::UpdateRecord(std::int32_t n) {
  LockIndexes();
  DBF_dBaseFld::UpdateRecord(n);
}

void DBF_dBHandler::RenameTo(const std::string& newName) {
  windowLength_ = 0;
  DBF_dBaseFld::RenameTo(newName);
}

void DBF_dBHandler::SetLockProtocol(TdbLokProtocol protocol) { DBF_dBaseFld::SetLockProtocol(protocol); }

bool DBF_dBHandler::HasIndexes() const { return false; }

bool DBF_dBHandler::FindByKey(std::string_view) { return false; }

bool DBF_dBHandler::FindInTag(std::string_view, std::string_view) { return false; }

bool DBF_dBHandler::LockIndexes() { return true; }

void DBF_dBHandler::SetPassword(const std::string&) {
  if (Shared() || !Writable()) throw EDbfError(DbfMessage(dbf_msg::kFullAccess, {"SetPassword", FileName()}));
  throw EDbfError(DbfMessage("SetPassword is not supported for file %s", {FileName()}));
}

// --- dataset binding -----------------------------------------------------------

bool DBFObject::FilterAccepts() {
  // RecordVetoActive is true only with a filter function set, so the call is valid; a veto ends
  // the test before the bit set is consulted.
  if (RecordVetoActive() && !recordFilter_()) return false;
  return DBF_dBHandler::FilterAccepts();
}

void DBFObject::ReportStatus(int a, int b, int c) {
  if (statusHook_) statusHook_(a, b, c);
}
