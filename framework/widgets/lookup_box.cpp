/*
 * Mirrors a dataset's records into combo items and the parallel entries_, and keeps the shown
 * item, the dataset's record and the reported value in step. Dataset notifications lead to Rebuild
 * or FollowCurrentRecord, choices by user or code to Choose, and EmitIfChanged then reports a new
 * value. Three flags break the loops between them: showing_ mutes the combo's index signal,
 * walking_ and moving_ mute the dataset's notifications. Combo and entries_ must change together
 * under showing_, since an index into one is used unchecked in the other.
 */
#include "framework/widgets/lookup_box.h"

#include "framework/data/errors.h"
#include "framework/data/field_convert.h"
#include "framework/data/trim.h"

namespace widgets {
namespace {

QString WithoutTrailingBlanks(QString text) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

// Keys of one field: texts equal up to trailing blanks, others exactly.
bool SameKey(const data::Value& a, const data::Value& b) {
  if (a.Is<std::string>() && b.Is<std::string>())
    return data::TrimRightBlanks(a.Get<std::string>()) == data::TrimRightBlanks(b.Get<std::string>());
  return a == b;
}

}  // namespace

LookupBox::LookupBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(16);
  connect(this, &QComboBox::currentIndexChanged, this, &LookupBox::UserChose);
}

LookupBox::~LookupBox() {
  if (dataset_) dataset_->RemoveListener(this);
}

void LookupBox::SetDataSet(data::DataSet* dataset, std::string listField, std::string keyField, Mode mode) {
  if (dataset_) dataset_->RemoveListener(this);
  dataset_ = dataset;
  listField_ = std::move(listField);
  keyField_ = std::move(keyField);
  mode_ = mode;
  if (dataset_) dataset_->AddListener(this);
  // clear() moves the index to -1 and signals it; showing_ keeps that from being taken for a
  // choice.
  showing_ = true;
  clear();  // nothing of the old dataset stays, even when the new one cannot be read yet
  entries_.clear();
  showing_ = false;
  // With the combo emptied, Rebuild finds no earlier entry to restore, so a ValueOnly box starts
  // with none shown.
  Rebuild();
}

data::Value LookupBox::KeyValue() const {
  const int index = currentIndex();
  return index >= 0 ? entries_[index].key : data::Value();
}

data::Bookmark LookupBox::CurrentBookmark() const {
  const int index = currentIndex();
  return index >= 0 ? entries_[index].bookmark : data::Bookmark();
}

void LookupBox::SetKeyValue(const data::Value& key) { Choose(IndexOfKey(key)); }

bool LookupBox::SetText(const QString& name) {
  int found = -1;
  const QString wanted = WithoutTrailingBlanks(name);
  if (!wanted.isEmpty()) {
    for (int i = 0; i < static_cast<int>(entries_.size()) && found < 0; ++i)
      if (WithoutTrailingBlanks(entries_[i].text) == wanted) found = i;
  }
  Choose(found);
  return found >= 0;
}

// ---- Following the dataset.

bool LookupBox::Editing() const {
  return dataset_ &&
         (dataset_->State() == data::DataSetState::Edit || dataset_->State() == data::DataSetState::Insert);
}

void LookupBox::ListChanged() {
  if (walking_ || moving_ || Editing()) return;
  Rebuild();
}

void LookupBox::DataSetScrolled(data::DataSet&) {
  if (walking_ || moving_ || mode_ != Mode::FollowsDataSet) return;
  FollowCurrentRecord();
}

void LookupBox::FollowCurrentRecord() {
  const int index = IndexOfCurrentRecord();
  if (index < 0 && dataset_ && dataset_->Active() && !dataset_->IsEmpty() && !Editing()) {
    // Rebuild shows and reports by itself and does not call back here, so a record still not
    // listed ends as -1, not in a loop.
    Rebuild();  // a record the list has not seen yet
    return;
  }
  Show(index);
  EmitIfChanged();
}

void LookupBox::Rebuild() {
  const Identity before = CurrentIdentity();
  // Read before the combo is cleared: if the walk throws, the old list stays whole.
  std::vector<Entry> entries = ReadEntries();
  showing_ = true;
  clear();
  entries_ = std::move(entries);
  for (const Entry& e : entries_) addItem(e.text);
  showing_ = false;

  int index = -1;
  if (mode_ == Mode::FollowsDataSet) {
    index = IndexOfCurrentRecord();
  } else if (!before.bookmark.empty()) {
    // Bookmark and key must both match. If the shown record's key was edited from 5 to 7, its
    // bookmark still matches but its key does not, so the box turns to the first entry with key 5,
    // or to none.
    for (int i = 0; i < static_cast<int>(entries_.size()) && index < 0; ++i)
      if (entries_[i].bookmark == before.bookmark && SameKey(entries_[i].key, before.key)) index = i;
    if (index < 0) index = IndexOfKey(before.key);
  }
  Show(index);
  EmitIfChanged();
}

// Walks the dataset with controls disabled and puts it back on its record
// with the end flags it had (a caller's loop may be testing Eof).
std::vector<LookupBox::Entry> LookupBox::ReadEntries() {
  std::vector<Entry> entries;
  if (!dataset_ || !dataset_->Active()) return entries;
  data::DataSet& ds = *dataset_;
  // Looked up before the walk, so a missing field raises while controls are still enabled and
  // walking_ is unset.
  const data::Field& list = ds.FieldByName(listField_);
  const data::Field& key = ds.FieldByName(keyField_);
  if (Editing()) return entries_;  // cannot walk now; the end of the edit rebuilds

  const data::Bookmark here = ds.GetBookmark();
  const bool wasEof = ds.Eof();
  const bool wasBof = ds.Bof();
  walking_ = true;
  ds.DisableControls();
  try {
    for (ds.First(); !ds.Eof(); ds.Next())
      entries.push_back({QString::fromStdString(list.AsString()), key.GetValue(), ds.GetBookmark()});
    if (!here.empty()) {
      ds.GotoBookmark(here);
      // The jump back restores the record but not the end flags: Next past the last record brings
      // Eof back, Prior before the first brings Bof back.
      if (wasEof) {
        ds.Next();
      } else if (wasBof) {
        ds.Prior();
      }
    }
  } catch (...) {
    ds.EnableControls();
    walking_ = false;
    throw;
  }
  ds.EnableControls();
  // Cleared only after EnableControls, whose full change would otherwise start another Rebuild,
  // and so on without end.
  walking_ = false;
  return entries;
}

int LookupBox::IndexOfCurrentRecord() {
  if (!dataset_ || !dataset_->Active()) return -1;
  const data::Bookmark here = dataset_->GetBookmark();
  if (here.empty()) return -1;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
    if (dataset_->CompareBookmarks(entries_[i].bookmark, here) == 0) return i;
  return -1;
}

int LookupBox::IndexOfKey(const data::Value& key) const {
  if (key.IsNull() || entries_.empty() || !dataset_) return -1;
  const data::Field* field = dataset_->FindField(keyField_);
  if (!field) return -1;
  data::Value wanted;
  try {
    wanted = data::ToFieldValue(field->DataType(), key, field->FieldName());
  } catch (const data::DatabaseError&) {
    return -1;  // no key of this field's type looks like that
  }
  // A stored key may be null; a wanted value that became null in the conversion must not match it.
  if (wanted.IsNull()) return -1;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
    if (SameKey(entries_[i].key, wanted)) return i;
  return -1;
}

// ---- Choosing.

void LookupBox::Show(int index) {
  showing_ = true;
  // The index signal arrives inside this call, so holding the flag around it is enough for
  // UserChose to ignore it.
  setCurrentIndex(index);
  showing_ = false;
}

void LookupBox::UserChose(int index) {
  if (showing_) return;
  Choose(index);
}

void LookupBox::Choose(int index) {
  Show(index);
  if (mode_ == Mode::FollowsDataSet && index >= 0 && dataset_ && dataset_->Active()) {
    // A copy, because a move that ends a pending edit can run Rebuild, which replaces entries_
    // while the bookmark is in use.
    const data::Bookmark target = entries_[index].bookmark;
    // A pending edit is posted or cancelled by the move; its full change
    // must then rebuild the list, so only a plain move is kept quiet.
    moving_ = !Editing();
    try {
      dataset_->GotoBookmark(target);
    } catch (...) {
      moving_ = false;
      // The combo already shows the chosen entry, so it is set back to the record the dataset
      // really stands on before the error goes on.
      FollowCurrentRecord();
      throw;
    }
    moving_ = false;
    FollowCurrentRecord();
    return;
  }
  EmitIfChanged();
}

LookupBox::Identity LookupBox::CurrentIdentity() const {
  const int index = currentIndex();
  if (index < 0) return {};
  return {entries_[index].bookmark, entries_[index].key};
}

void LookupBox::EmitIfChanged() {
  const Identity now = CurrentIdentity();
  if (now == reported_) return;
  // Stored before the signal, so a slot that changes the box again is compared with the new value.
  reported_ = now;
  emit ValueChanged();
}

}  // namespace widgets
