// Changing records: edit, insert, post, cancel, delete, field writes and
// the calculated fields of the current record.
#include "framework/data/dataset.h"
#include "framework/data/field_convert.h"

namespace data {

// Takes the current record through an edit or insert and back to browsing. Starting either one
// keeps a copy of the active buffer and its calculated values, and an insert also keeps the
// position flags; field writes then change only the working values. Post hands the buffer to the
// adapter and resyncs on its cursor, while Cancel copies the saved state back. Calculated values
// live outside the buffer and are refilled through OnCalcFields.
void DataSet::InternalInsert(bool) {}
void DataSet::InternalEdit(RecordBuffer&) {}
void DataSet::InternalCancel() {}
void DataSet::DoAfterInsert() { Fire(AfterInsert); }

void DataSet::CheckCanModify() const {
  if (!GetCanModify()) Raise(msg::kDataSetReadOnly);
}

void DataSet::CheckRequiredFields() const {
  for (Field* f : fields_)
    if (!f->Calculated() && f->required && f->IsNull()) Raise(msg::kFieldRequired, {f->DisplayName()});
}

void DataSet::CalculateFields() {
  // Starting from nulls keeps a field the handler skips from showing the previous record's value.
  calcValues_.assign(calcValues_.size(), Value());
  if (!bufferValid_ || !OnCalcFields) return;
  // CalcFields state is what lets SetFieldValue accept calculated fields outside an edit; it is
  // undone on a throw as well.
  const DataSetState previous = state_;
  state_ = DataSetState::CalcFields;
  try {
    OnCalcFields(*this);
  } catch (...) {
    state_ = previous;
    throw;
  }
  state_ = previous;
}

void DataSet::SetFieldValue(Field& field, const Value& value) {
  CheckActive();
  if (field.readOnly) Raise(msg::kFieldReadOnly, {field.DisplayName()});
  const bool editing = state_ == DataSetState::Edit || state_ == DataSetState::Insert;
  if (field.Calculated()) {
    if (!editing && state_ != DataSetState::CalcFields) Raise(msg::kNotEditing);
    calcValues_[field.calcSlot_] = ToFieldValue(field.DataType(), value, field.FieldName());
    // Writes made by OnCalcFields itself arrive in CalcFields state and send no notice here.
    if (editing) Notify(Notice::RecordChanged, &field);
    return;
  }
  if (!editing) Raise(msg::kNotEditing);
  SetFieldData(field, active_, ToFieldValue(field.DataType(), value, field.FieldName()));
  modified_ = true;
  // Recalculating before the notice lets listeners read calculated values that already reflect
  // this write.
  if (autoCalcFields) CalculateFields();
  Notify(Notice::RecordChanged, &field);
}

void DataSet::Edit() {
  CheckActive();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
  if (!hasRecord_) {
    Insert();
    return;
  }
  CheckCanModify();
  Fire(BeforeEdit);
  UpdateCursorPos();
  InternalEdit(active_);
  try {
    CalculateFields();
  } catch (...) {
    // The state is still Browse here, so Cancel would return at once; the adapter's lock has to be
    // released directly.
    InternalCancel();
    throw;
  }
  // Copied only after InternalEdit, which may have re-read the record, so Cancel restores the
  // fresh contents.
  saved_ = active_;
  savedCalc_ = calcValues_;
  modified_ = false;
  SetState(DataSetState::Edit);
  Notify(Notice::RecordChanged);
  Fire(AfterEdit);
}

void DataSet::Insert() { BeginInsert(false); }
void DataSet::Append() { BeginInsert(true); }

void DataSet::BeginInsert(bool append) {
  CheckBrowseMode();
  CheckCanModify();
  Fire(BeforeInsert);
  Fire(BeforeScroll);
  UpdateCursorPos();
  saved_ = active_;
  savedCalc_ = calcValues_;
  savedHasRecord_ = hasRecord_;
  savedBof_ = bof_;
  savedEof_ = eof_;
  InternalInsert(append);
  InternalInitRecord(active_);
  bufferValid_ = true;
  // Insert state comes first so that OnNewRecord can write default values.
  SetState(DataSetState::Insert);
  try {
    CalculateFields();
    Fire(OnNewRecord);
  } catch (...) {
    InternalCancel();
    RestoreSaved(true);
    SetState(DataSetState::Browse);
    throw;
  }
  // Defaults from OnNewRecord do not count as changes, so moving off an untouched new record
  // cancels it instead of posting it.
  modified_ = false;
  Notify(Notice::DataSetChanged);
  DoAfterInsert();
  Fire(AfterScroll);
}

void DataSet::RestoreSaved(bool wasInsert) {
  active_ = saved_;
  calcValues_ = savedCalc_;
  modified_ = false;
  if (wasInsert) {
    hasRecord_ = bufferValid_ = savedHasRecord_;
    bof_ = savedBof_;
    eof_ = savedEof_;
    // The insert may have moved the adapter's cursor, so the next UpdateCursorPos must place it
    // again.
    cursorInSync_ = false;
  }
}

void DataSet::Post() {
  CheckActive();
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) Raise(msg::kNotEditing);
  CheckRequiredFields();
  Fire(BeforePost);
  if (state_ == DataSetState::Edit) UpdateCursorPos();
  InternalPost(active_);
  modified_ = false;
  SetState(DataSetState::Browse);
  Resync();
  Notify(Notice::DataSetChanged);
  Fire(AfterPost);
}

void DataSet::Cancel() {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  Fire(BeforeCancel);
  const bool wasInsert = state_ == DataSetState::Insert;
  InternalCancel();
  RestoreSaved(wasInsert);
  SetState(DataSetState::Browse);
  Notify(Notice::DataSetChanged);
  Fire(AfterCancel);
}

void DataSet::Delete() {
  CheckActive();
  if (state_ == DataSetState::Insert) {
    Cancel();
    return;
  }
  if (!hasRecord_) Raise(msg::kDataSetEmpty);
  CheckCanModify();
  Fire(BeforeDelete);
  Fire(BeforeScroll);
  // InternalDelete removes whatever record the cursor is on, so the cursor must first match
  // active_.
  UpdateCursorPos();
  InternalDelete();
  if (state_ == DataSetState::Edit) InternalCancel();
  modified_ = false;
  SetState(DataSetState::Browse);
  Resync();
  Notify(Notice::DataSetChanged);
  Fire(AfterDelete);
  Fire(AfterScroll);
}

void DataSet::AppendRecord(const std::vector<Value>& values) {
  Append();
  try {
    // Two values for five fields fill the first two and leave the rest as the blank record set
    // them.
    for (size_t i = 0; i < values.size() && i < fields_.size(); ++i) fields_[i]->SetValue(values[i]);
    Post();
  } catch (...) {
    Cancel();
    throw;
  }
}

}  // namespace data
