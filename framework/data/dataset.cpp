// Opening and closing, the field list, states and change notifications.
#include <algorithm>

#include "framework/data/dataset.h"
#include "framework/data/field_convert.h"
#include "framework/data/trim.h"

namespace data {

std::string_view StateName(DataSetState state) {
  switch (state) {
    case DataSetState::Inactive: return "Inactive";
    case DataSetState::Browse: return "Browse";
    case DataSetState::Edit: return "Edit";
    case DataSetState::Insert: return "Insert";
    case DataSetState::CalcFields: return "CalcFields";
    case DataSetState::Filter: return "Filter";
  }
  // Reached only by a value outside the enumerators listed above.
  return "Unknown";
}

DataSet::DataSet() = default;
DataSet::~DataSet() = default;

// ---- Opening and closing.

void DataSet::Open() {
  // Opening an open set does nothing and fires no events.
  if (Active()) return;
  Fire(BeforeOpen);
  // This call stands outside the try block: when it throws, the cleanup below, including
  // InternalClose, does not run.
  InternalOpen();
  try {
    // Fields are bound before the filter is applied and the cursor is placed, so both steps work
    // with a complete field list.
    BindFields();
    state_ = DataSetState::Browse;
    if (filtered_) InternalSetFilter(true, filterText_, filterOptions_);
    MoveToEnd(false);
  } catch (...) {
    // A failure after InternalOpen is undone completely before it is passed on, so the set does
    // not stay half open.
    state_ = DataSetState::Inactive;
    InternalClose();
    ResetFields();
    ResetCursor();
    throw;
  }
  // Listeners hear of the opening only after every step has succeeded.
  Notify(Notice::LayoutChanged);
  Notify(Notice::StateChanged);
  Fire(AfterOpen);
  Fire(AfterScroll);
}

void DataSet::Close() {
  if (!Active()) return;
  Fire(BeforeClose);
  // The pending edit must be noted now, because the next line overwrites the state that tells of
  // it.
  const bool pending = state_ == DataSetState::Edit || state_ == DataSetState::Insert;
  state_ = DataSetState::Inactive;
  try {
    if (pending) InternalCancel();
    InternalClose();
  } catch (...) {
    // Even when closing fails, the fields and cursor return to their closed form; the notices and
    // AfterClose are then skipped.
    ResetFields();
    ResetCursor();
    throw;
  }
  ResetFields();
  ResetCursor();
  Notify(Notice::StateChanged);
  Notify(Notice::LayoutChanged);
  Fire(AfterClose);
}

// Clears the buffers and flags but keeps the length of calcValues_, so calculated slots stay valid
// indexes. With no record, both bof_ and eof_ are true.
void DataSet::ResetCursor() {
  active_ = saved_ = scratch_ = RecordBuffer{};
  calcValues_.assign(calcValues_.size(), Value());
  hasRecord_ = bufferValid_ = cursorInSync_ = modified_ = false;
  bof_ = eof_ = true;
}

void DataSet::CheckActive() const {
  if (!Active()) Raise(msg::kDataSetClosed);
}

void DataSet::CheckInactive() const {
  if (Active()) Raise(msg::kDataSetOpen);
}

// Setting the same state again sends no notice.
void DataSet::SetState(DataSetState state) {
  if (state_ == state) return;
  state_ = state;
  Notify(Notice::StateChanged);
}

// ---- Fields.

void DataSet::UpdateFieldDefs() {
  // An open set keeps its definitions, because its bound fields are numbered by their positions.
  if (!Active()) InternalInitFieldDefs();
}

// Requires a closed set and a new name. ResetFields then gives the field its index and slot at
// once. The returned reference stays valid as more fields are declared, since declared_ holds
// pointers to separate objects.
Field& DataSet::Declare(std::string name, FieldType type, int size, FieldKind kind) {
  CheckInactive();
  if (FindField(name)) Raise(msg::kDuplicateField, {name});
  declared_.push_back(std::make_unique<Field>(*this, std::move(name), type, size, kind));
  ResetFields();
  return *declared_.back();
}

Field& DataSet::AddCalcField(std::string name, FieldType type, int size) {
  return Declare(std::move(name), type, size, FieldKind::Calculated);
}

Field& DataSet::AddDataField(std::string name, FieldType type, int size) {
  return Declare(std::move(name), type, size, FieldKind::Data);
}

// Stored fields in definition order (declared ones bound by name, default
// ones for the rest), then the calculated fields in declaration order.
void DataSet::BindFields() {
  // Checks every declared field before the lists are rebuilt: a calculated field must not share a
  // stored name, and a data field needs a definition of the same type.
  for (const auto& f : declared_) {
    const int def = fieldDefs_.IndexOf(f->FieldName());
    if (f->Calculated()) {
      if (def >= 0) Raise(msg::kDuplicateField, {f->FieldName()});
      continue;
    }
    if (def < 0) Raise(msg::kFieldNotFound, {f->FieldName()});
    if (fieldDefs_[def].type != f->DataType())
      Raise(msg::kTypeMismatch, {f->FieldName(), FieldTypeName(f->DataType()), FieldTypeName(fieldDefs_[def].type)});
  }
  defaults_.clear();
  fields_.clear();
  for (int i = 0; i < fieldDefs_.Count(); ++i) {
    const FieldDef& def = fieldDefs_[i];
    auto it = std::find_if(declared_.begin(), declared_.end(), [&](const auto& f) {
      return !f->Calculated() && SameFieldName(f->FieldName(), def.name);
    });
    Field* field = nullptr;
    if (it != declared_.end()) {
      field = it->get();
    } else {
      defaults_.push_back(std::make_unique<Field>(*this, def.name, def.type, def.size, FieldKind::Data));
      field = defaults_.back().get();
    }
    // The definition decides the size, replacing a declared one; required is only ever switched on
    // here.
    field->size_ = def.size;
    field->required = field->required || def.required;
    // fieldNo_ counts from 1, as 0 marks an unbound field. With definitions A, B, C and a
    // calculated X, the numbers are 1, 2, 3 and the indexes 0, 1, 2, while X gets index 3 and slot
    // 0.
    field->fieldNo_ = i + 1;
    field->index_ = static_cast<int>(fields_.size());
    fields_.push_back(field);
  }
  int slot = 0;
  for (const auto& f : declared_) {
    if (!f->Calculated()) continue;
    f->calcSlot_ = slot++;
    f->index_ = static_cast<int>(fields_.size());
    fields_.push_back(f.get());
  }
  calcValues_.assign(slot, Value());
}

// The closed field list: the declared fields.
void DataSet::ResetFields() {
  // Default fields are destroyed here, so pointers to them end with the open set; declared fields
  // live on.
  defaults_.clear();
  fields_.clear();
  int slot = 0;
  for (const auto& f : declared_) {
    f->fieldNo_ = 0;
    if (f->Calculated()) f->calcSlot_ = slot++;
    f->index_ = static_cast<int>(fields_.size());
    fields_.push_back(f.get());
  }
  calcValues_.assign(slot, Value());
}

Field* DataSet::FindField(std::string_view name) const {
  for (Field* f : fields_)
    if (SameFieldName(f->FieldName(), name)) return f;
  return nullptr;
}

Field& DataSet::FieldByName(std::string_view name) const {
  Field* f = FindField(name);
  if (!f) Raise(msg::kFieldNotFound, {name});
  return *f;
}

// Splits names at semicolons and skips empty pieces: "A; B;;" gives A and B. An unknown name
// raises an error through FieldByName, and an empty text gives an empty list.
std::vector<Field*> DataSet::GetFieldList(std::string_view names) const {
  std::vector<Field*> out;
  while (!names.empty()) {
    const size_t semi = names.find(';');
    const std::string_view name = TrimBlanks(names.substr(0, semi));
    if (!name.empty()) out.push_back(&FieldByName(name));
    if (semi == std::string_view::npos) break;
    names.remove_prefix(semi + 1);
  }
  return out;
}

// ---- Field data of the current buffer.

const RecordBuffer& DataSet::CurrentBuffer() const {
  // While a filter is evaluated, fields read the record under test instead of the active one.
  return state_ == DataSetState::Filter && filterBuffer_ ? *filterBuffer_ : active_;
}

bool DataSet::RecordAvailable() const {
  return state_ == DataSetState::Filter || bufferValid_;
}

bool DataSet::GetFieldValue(const Field& field, Value& out) const {
  if (!Active()) return false;
  if (field.Calculated()) {
    // calcValues_ is not kept per tested record, so calculated fields count as having no value
    // during filtering.
    if (state_ == DataSetState::Filter) return false;
    const Value& v = calcValues_[field.calcSlot_];
    // A null leaves out untouched and is reported as false, like a missing record.
    if (v.IsNull()) return false;
    out = v;
    return true;
  }
  if (field.fieldNo_ == 0 || !RecordAvailable()) return false;
  return GetFieldData(field, CurrentBuffer(), out);
}

// ---- Notifications.

void DataSet::AddListener(DataSetListener* listener) {
  // A listener registered twice is still called once per notice.
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void DataSet::RemoveListener(DataSetListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void DataSet::DisableControls() {
  // Calls nest. Only the outermost one records the state and clears the pending flags.
  if (disableCount_++ == 0) {
    stateAtDisable_ = state_;
    pendingChange_ = pendingLayout_ = false;
  }
}

void DataSet::EnableControls() {
  // A surplus call is ignored, and inner calls only lower the count.
  if (disableCount_ == 0 || --disableCount_ > 0) return;
  // States are compared, not counted: going from Browse to Edit and back while disabled sends no
  // state notice.
  if (state_ != stateAtDisable_) Notify(Notice::StateChanged);
  // A layout change outranks a data change, so listeners get one of the two notices, not both.
  if (pendingLayout_) {
    Notify(Notice::LayoutChanged);
  } else if (pendingChange_) {
    Notify(Notice::DataSetChanged);
  }
  pendingChange_ = pendingLayout_ = false;
}

void DataSet::Notify(Notice notice, const Field* field) {
  // While disabled, notices are merged: any number of scrolls and record changes become one
  // DataSetChanged. State changes are not noted here, since EnableControls finds them by
  // comparison.
  if (disableCount_ > 0) {
    if (notice == Notice::LayoutChanged) pendingLayout_ = true;
    if (notice != Notice::StateChanged) pendingChange_ = true;
    return;
  }
  const std::vector<DataSetListener*> listeners = listeners_;  // a listener may unregister itself
  for (DataSetListener* l : listeners) {
    switch (notice) {
      case Notice::RecordChanged: l->RecordChanged(*this, field); break;
      case Notice::Scrolled: l->DataSetScrolled(*this); break;
      case Notice::DataSetChanged: l->DataSetChanged(*this); break;
      case Notice::StateChanged: l->StateChanged(*this); break;
      case Notice::LayoutChanged: l->LayoutChanged(*this); break;
    }
  }
}

}  // namespace data
