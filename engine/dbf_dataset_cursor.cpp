// TDbfDataSet: reading records, bookmarks, record numbers and editing.
//
// The adapter keeps two marks of its own besides the engine's cursor: before
// the first record (set by InternalFirst, nothing read yet) and after the
// last (set by InternalLast and by a delete that ran into the end).
#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/dbf_dataset.h"
#include "engine/dbf_dataset_scope.h"
#include "engine/dbf_errors.h"
#include "engine/dbf_handler.h"
#include "framework/data/errors.h"

using data::GetMode;
using data::GetResult;

namespace {

// Enough for the largest 32-bit record number, 2147483647.
constexpr std::size_t kBookmarkDigits = 10;

// The number right-aligned in 10 characters, then a NUL.
data::Bookmark MakeBookmark(std::int32_t recNo) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, recNo).ptr;
  const auto length = std::min(static_cast<std::size_t>(end - digits), kBookmarkDigits);
  // Record 42 gives 8 blanks, "42" and the NUL, 11 bytes in all.
  data::Bookmark text(kBookmarkDigits - length, ' ');
  text.append(digits, length);
  text.push_back('\0');
  return text;
}

// The record number of a bookmark; 0 when the text is none.
std::int32_t BookmarkNumber(const data::Bookmark& bookmark) {
  std::string_view text(bookmark);
  text = text.substr(0, text.find('\0'));
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole remaining text must be a number: "12x" and an all-blank text both give 0. A negative
  // number does come through, so callers test for n > 0.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return n;
}

}  // namespace

void TDbfDataSet::FillRecordInfo(data::RecordBuffer& buffer) const {
  buffer.recNo = table_->RecNo();
  buffer.bookmark = MakeBookmark(table_->RecNo());
}

void TDbfDataSet::CaptureCurrentRecord(data::RecordBuffer& buffer) const {
  PrepareImage(buffer);
  // Copies the record-length bytes only; the end-of-file byte behind them is not taken from the
  // engine.
  std::memcpy(buffer.image.data(), table_->RecordBuffer(), static_cast<std::size_t>(table_->RecordLength()));
  FillRecordInfo(buffer);
}

// Moves the engine one step as mode asks and reads the record into buffer. The two marks stand for
// positions the engine's cursor does not have, so they are tested first and decide which engine
// move is made. On Bof and Eof the record number and bookmark in buffer stay as they were.
GetResult TDbfDataSet::GetRecord(data::RecordBuffer& buffer, GetMode mode, bool doCheck) {
  PrepareImage(buffer);
  try {
    // The engine works on the caller's image until the end of the try block, so GoRecord puts the
    // record straight into it.
    const DbfBufferScope scope(*table_, buffer.image);
    switch (mode) {
      case GetMode::Current:
        if (beforeFirst_) return GetResult::Bof;
        if (afterLast_) return GetResult::Eof;
        table_->GoRecord(kGoCurrent);
        break;
      case GetMode::Next:
        if (afterLast_) return GetResult::Eof;
        // From before the first record, the next one is the first, not the one after the engine's
        // position. The mark is cleared only after the move, so a failed read leaves the cursor
        // where it was.
        table_->GoRecord(beforeFirst_ ? kGoFirst : kGoNext);
        beforeFirst_ = false;
        break;
      case GetMode::Prior:
        if (beforeFirst_) return GetResult::Bof;
        table_->GoRecord(afterLast_ ? kGoLast : kGoPrior);
        afterLast_ = false;
        break;
    }
  } catch (const EDbfError&) {
    // Engine errors pass through; a caller that asked for checking gets the
    // range message instead.
    if (doCheck) throw data::DatabaseError("Record request beyond range of table");
    throw;
  }
  // Eof is tested first and so wins when the engine reports both ends.
  if (table_->IsEOF()) return GetResult::Eof;
  if (table_->IsBOF()) return GetResult::Bof;
  FillRecordInfo(buffer);
  return GetResult::Ok;
}

void TDbfDataSet::InternalFirst() {
  // The engine is not moved here; the following GetRecord with Next reads the first record, and
  // Prior gives Bof.
  beforeFirst_ = true;
  afterLast_ = false;
}

void TDbfDataSet::InternalLast() {
  table_->GoRecord(kGoLast);
  beforeFirst_ = false;
  // With this mark set, Prior reads the last record itself instead of stepping back from it.
  afterLast_ = true;
}

void TDbfDataSet::InternalSetToRecord(const data::RecordBuffer& buffer) {
  beforeFirst_ = afterLast_ = false;
  // A buffer from InternalInitRecord has number 0, a record not yet in the file, so the engine
  // stays where it is.
  if (buffer.recNo > 0) table_->GoRecord(static_cast<std::int32_t>(buffer.recNo));
}

void TDbfDataSet::RaiseBadBookmark() const { throw data::DatabaseError("Bookmark is invalid for table " + tableName_); }

void TDbfDataSet::InternalGotoBookmark(const data::Bookmark& bookmark) {
  const std::int32_t n = BookmarkNumber(bookmark);
  if (n <= 0) RaiseBadBookmark();
  try {
    table_->GoRecord(n);
  } catch (const EDbfError&) {
    // An engine failure gives the same message as an unreadable bookmark, and the marks below keep
    // their state.
    RaiseBadBookmark();
  }
  beforeFirst_ = afterLast_ = false;
}

bool TDbfDataSet::BookmarkValid(const data::Bookmark& bookmark) {
  const std::int32_t n = BookmarkNumber(bookmark);
  // Checks the range only and moves nothing, so the bookmark of a record hidden by a filter or a
  // deletion still counts as valid. A closed dataset gives false.
  return table_ && n > 0 && n <= table_->RecordCount();
}

void TDbfDataSet::InternalSetRecNo(std::int64_t n) {
  afterLast_ = false;
  beforeFirst_ = n < 1;  // no such number: the first visible record
  if (!beforeFirst_) table_->GoRecord(static_cast<std::int32_t>(n));
}

// ---- Editing.

void TDbfDataSet::InternalInitRecord(data::RecordBuffer& buffer) {
  PrepareImage(buffer);
  const DbfBufferScope scope(*table_, buffer.image);
  table_->BlankRecord();
  buffer.recNo = 0;
  buffer.bookmark.clear();
}

void TDbfDataSet::DoAfterInsert() {
  table_->SetEOF(true);
  table_->SetBOF(false);
  DataSet::DoAfterInsert();
}

void TDbfDataSet::InternalEdit(data::RecordBuffer& active) {
  const auto n = static_cast<std::int32_t>(active.recNo);
  // LockRecord takes no number and works on the engine's current record, so the engine must stand
  // on n first.
  table_->GoRecord(n);
  if (!table_->LockRecord()) throw data::DatabaseError("Record is locked by another user");
  // Read the record again under the lock, so that a change another handle
  // posted just before the lock is not overwritten (a record number is read
  // from the file, never from a forward walk's block).
  try {
    const DbfBufferScope scope(*table_, active.image);
    table_->GoRecord(n);
  } catch (...) {
    // The edit does not begin when the second read fails, and a lock left behind would keep other
    // handles out of the record.
    table_->UnlockRange();
    throw;
  }
}

void TDbfDataSet::InternalPost(data::RecordBuffer& active) {
  {
    const DbfBufferScope scope(*table_, active.image);
    // An edited record goes back to its own number; an inserted one has none yet and is appended.
    if (State() == data::DataSetState::Edit) {
      table_->UpdateRecord(static_cast<std::int32_t>(active.recNo));
    } else {
      table_->AppendRecord();
    }
  }
  // An exception from the write above skips this line, which is how a failed post keeps its lock.
  table_->UnlockRange();
  beforeFirst_ = afterLast_ = false;
}

void TDbfDataSet::InternalCancel() { table_->UnlockRange(); }

bool TDbfDataSet::WriteDeletionMark(std::int32_t n, bool deleted) {
  // A deleted record must be reachable here even when the dataset hides such records, or it could
  // not be recalled.
  table_->SetAcceptDeleted(true);
  bool done = false;
  try {
    table_->GoRecord(n);
    if (table_->LockRecord()) {
      // Releases the lock also when the write below throws. Engine errors are swallowed because an
      // exception leaving a destructor would end the program; a failed unlock therefore does not
      // turn a written mark into a failure.
      struct Unlock {
        DBFObject& table;
        ~Unlock() {
          try {
            table.UnlockRange();
          } catch (const EDbfError&) {
          }
        }
      } unlock{*table_};
      table_->GoRecord(n);  // the record as stored, now that no editor can post over it
      deleted ? table_->DeleteRecord() : table_->RecallRecord();
      done = true;
    }
  } catch (const EDbfError&) {
  }
  // Also reached after an engine error, since the handler above swallows it, so the visibility
  // setting is put back.
  table_->SetAcceptDeleted(useDeleted_);
  return done;
}

void TDbfDataSet::InternalDelete() {
  if (!WriteDeletionMark(table_->RecNo(), true)) throw data::DatabaseError("Cannot delete the record");
  beforeFirst_ = afterLast_ = false;
  table_->GoRecord(kGoCurrent);  // moves on when the record is now hidden
  if (table_->IsEOF()) {
    // With five visible records and deleted ones hidden, deleting the fifth runs into the end: the
    // engine steps back to the fourth, and the mark makes Next give Eof and Prior read the fourth.
    table_->GoRecord(kGoPrior);
    afterLast_ = true;
  }
}

void TDbfDataSet::RecallRecord() {
  CheckActive();
  if (State() == data::DataSetState::Edit || State() == data::DataSetState::Insert) Modified() ? Post() : Cancel();
  // Taken after the post or cancel, because either can change which record is current.
  const std::int64_t n = RecNo();
  if (n == 0) data::Raise(data::msg::kDataSetEmpty);
  if (!CanModify()) data::Raise(data::msg::kDataSetReadOnly);
  if (!WriteDeletionMark(static_cast<std::int32_t>(n), false)) throw data::DatabaseError("Cannot recall the record");
  SetRecNo(n);  // the buffer shows the record as now stored
}

std::string_view TDbfDataSet::RecordImage() const {
  const data::RecordBuffer& buffer = ActiveRecordBuffer();
  // The image must be longer than the record, as the end-of-file byte follows it: a 20-byte record
  // needs 21 bytes, and the view covers the first 20.
  if (!table_ || buffer.image.size() <= static_cast<std::size_t>(table_->RecordLength())) return {};
  return std::string_view(buffer.image.data(), static_cast<std::size_t>(table_->RecordLength()));
}

bool TDbfDataSet::IsDeleted() const {
  const std::string_view image = RecordImage();
  // A blank first byte means active and any other value deleted; without a record the answer is
  // false.
  return !image.empty() && image[0] != ' ';
}

std::optional<DbfTextSpan> TDbfDataSet::StoredTextSpan(const data::Field& field) const {
  if (!table_ || translateAscii_ || field.Calculated() || field.DataType() != data::FieldType::String)
    return std::nullopt;
  // FieldNo counts the offered fields from 1, while the table also counts those not offered. With
  // columns C, M, C the second dataset field is table field 3, found at index 1.
  const DbfFieldDesc& f = table_->Field(tableFieldOf_[field.FieldNo() - 1]);
  return DbfTextSpan{.offset = static_cast<std::size_t>(f.offset), .width = static_cast<std::size_t>(f.width)};
}
