// Record search by field values.

#include <algorithm>

#include "engine/dbf_dataset_oem.h"
#include "engine/dbf_expr_text.h"
#include "engine/dbf_handler.h"
#include "engine/dbf_handler_scan.h"
#include "framework/data/cp1251.h"
#include "framework/data/trim.h"

namespace {

// A field's text for comparing: C fields are read in place, other types
// through GetString; trailing blanks dropped; upper-cased when asked (OEM
// texts of a translating table through the Windows page).
class FieldText {
 public:
  explicit FieldText(bool oem = false) : oem_(oem) {}

  // The view returned points into the record buffer or into this reader's own strings, so it holds
  // only until the record changes or the reader is used again.
  std::string_view Read(const DBF_dBaseFld& table, int n, bool upper) {
    if (table.Field(n).type == 'C') return Prepare(table.RawView(n), upper);
    converted_ = table.GetString(n);
    return Prepare(converted_, upper);
  }

  std::string_view Prepare(std::string_view text, bool upper) {
    text = data::TrimRightBlanks(text);
    if (!upper) return text;
    // The upper-casing works on Windows codes, so OEM text is converted there and back; the result
    // is again comparable with other OEM texts.
    if (oem_) upper_ = dbf_oem::WinToOem(cp1251::ToUpper(dbf_oem::OemToWin(text)));
    else UpperInto(text, upper_);
    return upper_;
  }

 private:
  bool oem_;
  std::string converted_;
  std::string upper_;
};

// Whether every field text equals its search text; with partial the last
// field only as a prefix. text(i) gives the record's text of field i.
template <typename Text>
bool FieldsMatch(const std::vector<std::string>& wanted, bool partial, Text text) {
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    std::string_view t = text(i);
    // Cutting the record's text to the length of the search text makes equality a prefix test: for
    // "AB", a field "ABCD" is cut to "AB" and matches. A shorter field stays as it is and fails.
    // An empty last search text matches every value.
    if (partial && i + 1 == wanted.size()) t = t.substr(0, wanted[i].size());
    if (t != wanted[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<int> DBF_dBHandler::FieldList(std::string_view fields) const {
  std::vector<int> numbers;
  while (true) {
    const std::size_t semi = fields.find(';');
    // For "A; B" the first pass looks up "A", the second " B" without its blank. The last name has
    // no semicolon, and substr with npos then takes all that is left.
    numbers.push_back(FieldNumber(data::TrimBlanks(fields.substr(0, semi))));
    if (semi == std::string_view::npos) return numbers;
    fields.remove_prefix(semi + 1);
  }
}

void DBF_dBHandler::PutValuesInBuffer(unsigned char* buffer, std::string_view fields,
                                      const std::vector<std::optional<std::string>>& values) {
  // Names are resolved before the buffer is switched, so an unknown field leaves the record buffer
  // untouched.
  const std::vector<int> numbers = FieldList(fields);
  // Null stands for the table's own buffer, which has to be restored differently from one supplied
  // from outside.
  unsigned char* previous = UsesOutsideBuffer() ? RecordBuffer() : nullptr;
  SetRecordBuffer(buffer);
  try {
    BlankRecord();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      // Fields beyond the end of values count as missing, and surplus values are ignored.
      const bool given = i < values.size() && values[i].has_value();
      PutString(numbers[i], given ? std::string_view(*values[i]) : std::string_view());
    }
  } catch (...) {
    SetRecordBuffer(previous);
    throw;
  }
  SetRecordBuffer(previous);
}

bool DBF_dBHandler::LocateRecord(std::string_view fields,
                                 const std::vector<std::optional<std::string>>& values,
                                 std::int32_t start, bool partial, bool caseInsensitive) {
  const std::vector<int> numbers = FieldList(fields);
  // Also positions the cursor for a search without start, which the cursor loop below relies on.
  GoRecord(kGoFirst);
  if (IsBOF() || IsEOF()) return false;

  // The search texts, encoded as the fields store them.
  std::vector<unsigned char> scratch(static_cast<std::size_t>(RecordLength()) + 1);
  PutValuesInBuffer(scratch.data(), fields, values);
  std::vector<std::string> wanted;
  {
    unsigned char* previous = UsesOutsideBuffer() ? RecordBuffer() : nullptr;
    SetRecordBuffer(scratch.data());
    FieldText reader(Translation());
    // Reading the values back from the scratch record puts them through the same conversion,
    // trimming and upper-casing as the records. Each is copied into a string, because the reader's
    // view is overwritten by the next field.
    for (int n : numbers) wanted.emplace_back(reader.Read(*this, n, caseInsensitive));
    SetRecordBuffer(previous);
  }

  std::vector<FieldText> readers(numbers.size(), FieldText(Translation()));
  // Only C fields can be compared from raw bytes; other types need GetString, which reads the
  // current record. A record veto likewise needs the cursor on the record it judges.
  const bool allText = std::all_of(numbers.begin(), numbers.end(), [this](int n) { return Field(n).type == 'C'; });
  if (allText && !RecordVetoActive()) {
    // Compare the records in place in the read-ahead window.
    std::int32_t found = 0;
    // The search resumes behind start: 5 begins at record 6.
    const bool scanned = ScanInPlace(start > 0 ? start + 1 : 1, [&](std::int32_t n, const unsigned char* record) {
      const bool match = FieldsMatch(wanted, partial, [&](std::size_t i) {
        const DbfFieldDesc& f = Field(numbers[i]);
        const std::string_view raw(reinterpret_cast<const char*>(record) + f.offset, static_cast<std::size_t>(f.width));
        return readers[i].Prepare(raw, caseInsensitive);
      });
      if (match) found = n;
      // Returning false at the first match ends the scan; found stays 0 otherwise, which no record
      // number equals.
      return !match;
    });
    if (scanned) {
      if (found) {
        // The scan did not move the cursor, so the found record is read into the record buffer
        // here.
        GoRecord(found);
        return true;
      }
      // The cursor still stands on the first visible record, so the miss has to be marked
      // explicitly.
      BlankRecord();
      SetEOF(true);
      return false;
    }
  }

  const bool savedWindow = readAhead_;
  SetReadAhead(true);
  if (start > 0) {
    // Reads start itself even if it is hidden, then moves to the next visible record.
    GoRecord(start);
    GoRecord(kGoNext);
  }
  const auto matches = [&] {
    return FieldsMatch(wanted, partial,
                       [&](std::size_t i) { return readers[i].Read(*this, numbers[i], caseInsensitive); });
  };
  bool found = false;
  try {
    while (!IsEOF() && !IsBOF() && !(found = matches())) GoRecord(kGoNext);
  } catch (...) {
    // The window goes back to its earlier state on failure too, so later cursor moves do not keep
    // reading through it.
    SetReadAhead(savedWindow);
    throw;
  }
  SetReadAhead(savedWindow);
  // Read again after the window is restored: if it was off before, the caller gets the record from
  // the file and not from a block read earlier.
  if (found) GoRecord(RecNo());
  return found;
}
