/*
 * Keeps the rows of a table in a vector and serves the dataset framework's cursor, edit and
 * bookmark calls on it. The calls that step, jump, insert and delete share one cursor, pos_, while
 * ids tie record buffers and bookmarks to rows, so a buffer still finds its row after rows before
 * it come or go. A read copies the row at pos_ into a buffer; a write changes the buffer and
 * reaches the vector in InternalPost. InternalInsert just notes the place that InternalPost later
 * fills.
 */
#include "framework/data/mem_table.h"

#include <algorithm>
#include <cstdlib>

namespace data {
namespace {

// The first `chars` characters of a UTF-8 text.
std::string CutUtf8(const std::string& text, int chars) {
  // Steps over one lead byte and its continuation bytes (10xxxxxx) per character, so no character
  // is split: "Да" is four bytes, and chars = 1 stops at pos 2.
  size_t pos = 0;
  for (int n = 0; n < chars && pos < text.size(); ++n) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return text.substr(0, pos);
}

}  // namespace

MemTable::~MemTable() {
  // Closed here and not left to the base destructor, where virtual calls no longer reach this
  // class's overrides.
  try {
    Close();
  } catch (...) {  // nothing on disk: closing cannot lose data
  }
}

void MemTable::AddFieldDef(std::string name, FieldType type, int size, bool required) {
  CheckInactive();
  MutableFieldDefs().Add(std::move(name), type, size, required);
}

void MemTable::EmptyTable() {
  if (!Active()) {
    rows_.clear();
    return;
  }
  Cancel();
  rows_.clear();
  First();
}

void MemTable::InternalOpen() {
  rows_.clear();
  pos_ = -1;
  open_ = true;
}

void MemTable::InternalClose() {
  rows_.clear();
  pos_ = -1;
  open_ = false;
}

int64_t MemTable::IndexOfId(int64_t id) const {
  // Mostly asked for the row the cursor is on.
  if (pos_ >= 0 && pos_ < static_cast<int64_t>(rows_.size()) && rows_[pos_].id == id) return pos_;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].id == id) return static_cast<int64_t>(i);
  return -1;
}

void MemTable::Load(int64_t index, RecordBuffer& buffer) const {
  const Row& row = rows_[index];
  buffer.values = row.values;
  buffer.recNo = row.id;
  buffer.bookmark = std::to_string(row.id);
}

GetResult MemTable::GetRecord(RecordBuffer& buffer, GetMode mode, bool) {
  const auto size = static_cast<int64_t>(rows_.size());
  // The cursor stops one step outside the rows at either end. After InternalFirst (-1) a Next
  // reads row 0; with three rows, InternalLast sets 3 and a Prior reads row 2.
  if (mode == GetMode::Next && pos_ < size) ++pos_;
  if (mode == GetMode::Prior && pos_ >= 0) --pos_;
  if (pos_ < 0) return GetResult::Bof;
  if (pos_ >= size) return GetResult::Eof;
  Load(pos_, buffer);
  return GetResult::Ok;
}

void MemTable::InternalSetToRecord(const RecordBuffer& buffer) {
  const int64_t index = IndexOfId(buffer.recNo);
  if (index >= 0) pos_ = index;
}

void MemTable::InternalGotoBookmark(const Bookmark& bookmark) {
  char* end = nullptr;
  const int64_t id = std::strtoll(bookmark.c_str(), &end, 10);
  // strtoll turns an empty text into 0 without complaint, so that is tested apart; *end rejects
  // text after the digits, as in "12x".
  const int64_t index = bookmark.empty() || *end ? -1 : IndexOfId(id);
  if (index < 0) Raise(msg::kRecordNotFound);
  pos_ = index;
}

void MemTable::InternalSetRecNo(int64_t n) {
  if (!Filtered() && !rows_.empty()) {
    pos_ = std::clamp<int64_t>(n, 1, static_cast<int64_t>(rows_.size())) - 1;
    return;
  }
  // Walks to the n-th accepted row: with rows 1, 4 and 6 accepted, n = 2 gives pos_ = 4. An n past
  // the count stops on the last accepted row, an n below 1 on the first, and with none accepted
  // pos_ becomes -1.
  RecordBuffer probe;
  int64_t seen = 0, lastAccepted = -1;
  for (int64_t i = 0; i < static_cast<int64_t>(rows_.size()); ++i) {
    Load(i, probe);
    if (!RecordAccepted(probe)) continue;
    lastAccepted = i;
    if (++seen >= n) break;
  }
  pos_ = lastAccepted;
}

int64_t MemTable::GetRecordCount() {
  if (!Filtered()) return static_cast<int64_t>(rows_.size());
  RecordBuffer probe;
  int64_t count = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(rows_.size()); ++i) {
    Load(i, probe);
    if (RecordAccepted(probe)) ++count;
  }
  return count;
}

int64_t MemTable::GetRecNo(const RecordBuffer& buffer) {
  const int64_t index = IndexOfId(buffer.recNo);
  if (index < 0) return 0;
  if (!Filtered()) return index + 1;
  RecordBuffer probe;
  int64_t number = 0;
  for (int64_t i = 0; i <= index; ++i) {
    Load(i, probe);
    if (RecordAccepted(probe)) ++number;
  }
  return number;
}

void MemTable::InternalInitRecord(RecordBuffer& buffer) {
  buffer.values.assign(GetFieldDefs().Count(), Value());
  buffer.recNo = 0;
  buffer.bookmark.clear();
}

void MemTable::InternalInsert(bool append) {
  const bool onRow = pos_ >= 0 && pos_ < static_cast<int64_t>(rows_.size());
  // 0 can stand for append because nextId_ starts at 1.
  insertBeforeId_ = append || !onRow ? 0 : rows_[pos_].id;
}

void MemTable::InternalPost(RecordBuffer& active) {
  if (State() == DataSetState::Edit) {
    const int64_t index = IndexOfId(active.recNo);
    if (index < 0) Raise(msg::kRecordNotFound);
    rows_[index].values = active.values;
    pos_ = index;
    return;
  }
  const int64_t before = insertBeforeId_ ? IndexOfId(insertBeforeId_) : -1;
  // nextId_ is not reset on closing or emptying, so an old bookmark cannot name a new row.
  Row row{nextId_++, active.values};
  if (before < 0) {
    rows_.push_back(std::move(row));
    pos_ = static_cast<int64_t>(rows_.size()) - 1;
  } else {
    rows_.insert(rows_.begin() + before, std::move(row));
    pos_ = before;
  }
}

void MemTable::InternalDelete() {
  if (pos_ < 0 || pos_ >= static_cast<int64_t>(rows_.size())) Raise(msg::kRecordNotFound);
  rows_.erase(rows_.begin() + pos_);
  // pos_ now names the next row, or lies after the last one.
}

bool MemTable::GetFieldData(const Field& field, const RecordBuffer& buffer, Value& out) const {
  const int index = field.FieldNo() - 1;
  if (index < 0 || index >= static_cast<int>(buffer.values.size()) || buffer.values[index].IsNull()) return false;
  out = buffer.values[index];
  return true;
}

void MemTable::SetFieldData(const Field& field, RecordBuffer& buffer, const Value& value) {
  const int index = field.FieldNo() - 1;
  if (index < 0) return;
  if (index >= static_cast<int>(buffer.values.size())) buffer.values.resize(index + 1);
  // Size counts characters, not bytes: "Дата" in a field of size 3 becomes "Дат", six bytes.
  if (field.DataType() == FieldType::String && field.Size() > 0 && value.Is<std::string>()) {
    buffer.values[index] = CutUtf8(value.Get<std::string>(), field.Size());
  } else {
    buffer.values[index] = value;
  }
}

}  // namespace data
