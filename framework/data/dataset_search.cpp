// Locate and Lookup: the key comparison and the default scans.
#include "framework/data/cp1251.h"
#include "framework/data/dataset.h"
#include "framework/data/field_convert.h"

namespace data {
namespace {

// Compares records with search values the way they show: display texts in
// code page 1251 (so that a prefix counts characters and case follows the
// Russian rules), trailing blanks ignored.
class KeyMatcher {
 public:
  // Each search value is converted to its key field's type before its text is taken, so "007"
  // given for an Integer key becomes 7 and compares as "7". A value that does not fit the type
  // raises DatabaseError here, before a record is read. values must be at least as long as keys,
  // which Locate and LookupValues check first.
  KeyMatcher(const std::vector<Field*>& keys, const std::vector<Value>& values, LocateOptions options)
      : keys_(keys), options_(options) {
    for (size_t i = 0; i < keys.size(); ++i)
      texts_.push_back(Normalize(ToFieldValue(keys[i]->DataType(), values[i], keys[i]->FieldName())));
  }

  template <class ReadField>
  bool Matches(ReadField read) const {
    for (size_t i = 0; i < keys_.size(); ++i) {
      Value v;
      // A value that cannot be read compares as empty text, so null and blank fields are equal
      // here.
      std::string text = read(*keys_[i], v) ? Normalize(v) : std::string();
      // Only the last key may match by prefix: the value "Iva" cuts the record's "Ivanov" to three
      // characters and matches. An empty last value matches whatever the field holds.
      if (options_.partialKey && i + 1 == keys_.size() && text.size() > texts_[i].size())
        text.resize(texts_[i].size());
      if (text != texts_[i]) return false;
    }
    return true;
  }

 private:
  std::string Normalize(const Value& v) const {
    std::string text = cp1251::FromUtf8(DisplayText(v));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return options_.caseInsensitive ? cp1251::ToUpper(text) : text;
  }

  // Held by reference: the caller's key list must outlive the matcher.
  const std::vector<Field*>& keys_;
  LocateOptions options_;
  std::vector<std::string> texts_;
};

}  // namespace

bool DataSet::ScanForMatch(const std::vector<Field*>& keys, const std::vector<Value>& values,
                           LocateOptions options, RecordBuffer& buffer) {
  const KeyMatcher matcher(keys, values, options);
  InternalFirst();
  // On a match, buffer is left holding the found record. A calculated key is not computed during
  // the scan and compares as empty text.
  while (FetchRecord(buffer, GetMode::Next) == GetResult::Ok)
    if (matcher.Matches([&](const Field& f, Value& v) { return !f.Calculated() && GetFieldData(f, buffer, v); }))
      return true;
  return false;
}

bool DataSet::InternalLocate(const std::vector<Field*>& keys, const std::vector<Value>& values,
                             LocateOptions options) {
  return ScanForMatch(keys, values, options, scratch_);
}

bool DataSet::InternalLookup(const std::vector<Field*>& keys, const std::vector<Value>& values,
                             RecordBuffer& found) {
  return ScanForMatch(keys, values, LocateOptions{}, found);
}

bool DataSet::Locate(std::string_view keyFields, const std::vector<Value>& values, LocateOptions options) {
  CheckBrowseMode();
  const std::vector<Field*> keys = GetFieldList(keyFields);
  if (keys.size() != values.size()) Raise(msg::kKeyCount);
  // The search can move the cursor on a miss too, so the flag is cleared before it starts rather
  // than after a hit.
  cursorInSync_ = false;
  if (!InternalLocate(keys, values, options)) return false;
  Fire(BeforeScroll);
  Resync();
  Notify(Notice::DataSetChanged);
  Fire(AfterScroll);
  return true;
}

Value DataSet::Lookup(std::string_view keyFields, const std::vector<Value>& values, std::string_view resultField) {
  const std::vector<Value> found = LookupValues(keyFields, values, resultField);
  return found.empty() ? Value() : found.front();
}

std::vector<Value> DataSet::LookupValues(std::string_view keyFields, const std::vector<Value>& values,
                                         std::string_view resultFields) {
  CheckActive();
  const std::vector<Field*> keys = GetFieldList(keyFields);
  const std::vector<Field*> results = GetFieldList(resultFields);
  if (keys.size() != values.size()) Raise(msg::kKeyCount);
  RecordBuffer found;
  cursorInSync_ = false;
  if (!InternalLookup(keys, values, found)) return {};

  // Read the results from the found record as if it were current, with its
  // calculated fields, then put the current record back as it was.
  struct Restore {
    // The destructor puts the state back even when CalculateFields or GetValue throws. calc is a
    // copy taken before the recalculation overwrites the slots.
    DataSet& ds;
    RecordBuffer& found;
    std::vector<Value> calc;
    bool valid;
    ~Restore() {
      std::swap(ds.active_, found);
      ds.calcValues_ = std::move(calc);
      ds.bufferValid_ = valid;
    }
  } restore{*this, found, calcValues_, bufferValid_};
  // Fields read through active_, so the found record takes its place, and found keeps the current
  // record until the swap back.
  std::swap(active_, found);
  bufferValid_ = true;
  CalculateFields();
  std::vector<Value> out;
  for (Field* f : results) out.push_back(f->GetValue());
  return out;
}

}  // namespace data
