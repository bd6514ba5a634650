// The dataset framework: states, fields, navigation, editing, search,
// filtering, events and change notifications over one adapter.
//
// A concrete dataset (a table-file adapter, MemTable) derives from DataSet
// and supplies the protected Internal*/Get*/Set* operations: a cursor over
// its records and the field data of a record buffer. The framework keeps one
// active buffer (the current record), so "Eof"/"Bof" mean the last move
// failed at that end while the current record stayed where it was.
//
// Divisions of the implementation: dataset.cpp (open/close, fields, state,
// notifications), dataset_nav.cpp (moves, bookmarks, record numbers, filter
// properties), dataset_edit.cpp (edit, insert, post, cancel, delete, field
// writes, calculated fields), dataset_search.cpp (Locate, Lookup).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/errors.h"
#include "framework/data/field.h"
#include "framework/data/field_def.h"
#include "framework/data/listener.h"
#include "framework/data/record_buffer.h"
#include "framework/data/value.h"

namespace data {

enum class DataSetState {
  Inactive,    // closed
  Browse,      // open, no pending changes
  Edit,        // the current record is being changed (Edit)
  Insert,      // a new record is being filled (Insert/Append)
  CalcFields,  // OnCalcFields is running
  Filter,      // OnFilterRecord is running; fields read the candidate record
};

std::string_view StateName(DataSetState state);

struct LocateOptions {
  bool caseInsensitive = false;  // letter case ignored (Russian rules)
  bool partialKey = false;       // the last key field matches as a prefix
};

struct FilterOptions {
  bool caseInsensitive = false;
  bool noPartialCompare = false;
  bool operator==(const FilterOptions&) const = default;
};

enum class GetMode { Current, Next, Prior };
enum class GetResult { Ok, Bof, Eof, Error };

class DataSet {
 public:
  using Event = std::function<void(DataSet&)>;
  using FilterEvent = std::function<bool(DataSet&)>;  // true accepts the record

  DataSet();
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;
  // Derived destructors must call Close() (the base cannot reach the adapter).
  virtual ~DataSet();

  // ---- Events (fire in the order of the calls below; an exception thrown
  // by a Before* event aborts the operation and propagates).
  Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  Event BeforePost, AfterPost, BeforeDelete, AfterDelete;
  Event BeforeScroll, AfterScroll, BeforeInsert, AfterInsert;
  Event BeforeEdit, AfterEdit, BeforeCancel, AfterCancel;
  Event BeforeRefresh, AfterRefresh;
  Event OnNewRecord;   // in insert state, after the blank record is made
  Event OnCalcFields;  // in CalcFields state, for each record that becomes current
  FilterEvent OnFilterRecord;  // asked for every record the cursor passes while Filtered

  // ---- Opening and closing.
  // Open: BeforeOpen, InternalOpen, fields bound, filter applied when
  // Filtered, first record read, state Browse, AfterOpen, AfterScroll.
  // No-op when open. On failure the dataset stays closed.
  void Open();
  // Close: pending changes are discarded (InternalCancel releases what Edit
  // took), BeforeClose, InternalClose, default fields dropped, AfterClose.
  void Close();
  void SetActive(bool active) { active ? Open() : Close(); }
  bool Active() const { return state_ != DataSetState::Inactive; }
  DataSetState State() const { return state_; }

  // ---- Fields.
  // The field definitions. When closed, UpdateFieldDefs asks the adapter for
  // them (InternalInitFieldDefs); while open they are those of the open cursor.
  const FieldDefs& GetFieldDefs() const { return fieldDefs_; }
  void UpdateFieldDefs();
  // Declares a calculated field, filled by OnCalcFields.
  // REQUIRES: closed ("Cannot perform this operation on an open dataset");
  // the name is new ("Duplicate field name '%s'", also raised by Open when a
  // stored column has that name).
  Field& AddCalcField(std::string name, FieldType type, int size = 0);
  // Declares a stored field before opening (to set its label or flags);
  // at open it is bound to the definition of that name: a missing one fails
  // with "Field '%s' not found", another type with "Type mismatch for field
  // '%s', expecting: %s actual: %s". Undeclared definitions still get default
  // fields. REQUIRES: closed.
  Field& AddDataField(std::string name, FieldType type, int size = 0);

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  Field& GetField(int index) const { return *fields_[index]; }
  // All fields: stored ones in definition order, then calculated ones
  // (while closed: the declared ones).
  const std::vector<Field*>& Fields() const { return fields_; }
  Field* FindField(std::string_view name) const;  // ASCII case ignored; nullptr when absent
  Field& FieldByName(std::string_view name) const;  // "Field '%s' not found"
  // Fields of a list "A;B;C" (blanks around names ignored), each as FieldByName.
  std::vector<Field*> GetFieldList(std::string_view names) const;

  // ---- Navigation. All REQUIRE an open dataset ("Cannot perform this
  // operation on a closed dataset") and first post or cancel pending changes
  // (Post when fields were modified, else Cancel).
  void First();  // BeforeScroll, first record, Bof, AfterScroll
  void Last();   // BeforeScroll, last record, Eof, AfterScroll
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // BeforeScroll; moves |distance| records forward (>0) or back (<0) as far
  // as there are records; AfterScroll. Returns the signed distance moved.
  // Running into the end sets Eof (the start: Bof); already at that end
  // nothing moves.
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const { return !hasRecord_ && state_ != DataSetState::Insert; }

  // The adapter's count (it defines what it counts). REQUIRES: open.
  int64_t RecordCount();
  // What RecordCount() would be about, at no cost of reading: for sizing
  // storage before a walk (0: no idea). Default 0. REQUIRES: open.
  virtual int64_t RecordCountHint() { return 0; }
  // The adapter's number of the current record; 0 when there is none.
  // REQUIRES: open.
  int64_t RecNo();
  // Posts or cancels, lets the adapter go to record n (its rules decide
  // where that lands), re-reads, AfterScroll. REQUIRES: open.
  void SetRecNo(int64_t n);

  Bookmark GetBookmark() const;  // empty when there is no current record
  // Goes to the bookmarked record (the adapter raises for an invalid one).
  void GotoBookmark(const Bookmark& bookmark);
  virtual bool BookmarkValid(const Bookmark& bookmark);
  // -1, 0, 1; an empty bookmark sorts first and two empty ones are equal.
  virtual int CompareBookmarks(const Bookmark& a, const Bookmark& b);

  // Re-reads the current record and lets the adapter rebuild what it caches
  // (a filter's record set); the current record is kept when it still exists
  // and passes, else the next one. BeforeRefresh … AfterRefresh.
  void Refresh();

  // ---- Editing.
  // Edit: BeforeEdit, InternalEdit (which may lock and may fail, leaving
  // the state Browse), state Edit, AfterEdit. On an empty dataset: Insert.
  // No-op in edit or insert state. REQUIRES: open, CanModify.
  void Edit();
  // Insert/Append: BeforeInsert, BeforeScroll, blank record, state Insert,
  // OnNewRecord, AfterInsert, AfterScroll. Insert places the new record
  // before the current one where the adapter keeps an order; Append at the end.
  void Insert();
  void Append();
  // Post: checks required fields ("Field '%s' must have a value"),
  // BeforePost, InternalPost, state Browse, the posted record re-read as the
  // current one (or its neighbour when it no longer passes the filter),
  // AfterPost. A failed InternalPost leaves the state and buffer as they were.
  // REQUIRES: edit or insert state ("Dataset not in edit or insert mode").
  void Post();
  // Cancel: BeforeCancel, InternalCancel, the record as before Edit/Insert,
  // state Browse, AfterCancel. No-op in browse state.
  void Cancel();
  // Delete: in insert state the same as Cancel. Otherwise BeforeDelete,
  // BeforeScroll, InternalDelete (in edit state, then InternalCancel to
  // release what Edit took), the record the adapter moved to becomes current
  // (Eof when it stepped back from the end), AfterDelete, AfterScroll.
  // REQUIRES: open, a current record ("Cannot perform this operation on an
  // empty dataset"), CanModify.
  void Delete();
  // Append, the values written to the fields in order, Post.
  // REQUIRES: values.size() <= FieldCount().
  void AppendRecord(const std::vector<Value>& values);
  bool Modified() const { return modified_; }
  bool CanModify() const { return GetCanModify(); }
  // Recompute calculated fields after every field write in edit/insert state.
  bool autoCalcFields = true;

  // ---- Search. Both post or cancel first and take a field list "A;B".
  // Locate makes the first record (from the first) whose key fields match
  // the values current, with BeforeScroll/AfterScroll, and returns true; when
  // none matches it returns false and nothing moves. Matching compares
  // display texts with trailing blanks ignored; caseInsensitive ignores
  // letter case by Russian rules; partialKey lets the last field match as a
  // prefix. REQUIRES: values.size() equals the number of fields ("Number of
  // key values does not match number of key fields"). The default search
  // of an adapter compares stored fields only (a calculated key reads null).
  bool Locate(std::string_view keyFields, const std::vector<Value>& values, LocateOptions options = {});
  bool Locate(std::string_view keyField, const Value& value, LocateOptions options = {}) {
    return Locate(keyField, std::vector<Value>{value}, options);
  }
  // Finds the first record matching exactly (case-sensitive) without moving
  // the dataset and without scroll events; returns the value of resultField
  // (calculated fields computed for the found record), null when not found.
  Value Lookup(std::string_view keyFields, const std::vector<Value>& values, std::string_view resultField);
  // Same for several result fields "R1;R2"; empty when not found.
  std::vector<Value> LookupValues(std::string_view keyFields, const std::vector<Value>& values,
                                  std::string_view resultFields);

  // ---- Filtering. The text is the adapter's filter language (an adapter
  // without one ignores it); OnFilterRecord applies to every adapter.
  // Setting the text or options while open and Filtered posts or cancels,
  // re-applies the filter and goes to the first record; otherwise it only
  // stores them. Setting Filtered while open posts or cancels, applies or
  // removes the filter when the value changes, and goes to the first record
  // in any case. While closed only the value is stored; Open applies it.
  void SetFilter(std::string text);
  const std::string& Filter() const { return filterText_; }
  void SetFilterOptions(FilterOptions options);
  FilterOptions GetFilterOptions() const { return filterOptions_; }
  void SetFiltered(bool filtered);
  bool Filtered() const { return filtered_; }
  virtual bool IsSequenced() const { return true; }

  // ---- Controls.
  void AddListener(DataSetListener* listener);
  void RemoveListener(DataSetListener* listener);
  void DisableControls();  // nests
  void EnableControls();   // the outermost one sends what was held back
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // ---- Used by Field. Reading/writing the current buffer of this dataset;
  // SetFieldValue checks state and read-only first, then converts the value
  // to the field's type.
  bool GetFieldValue(const Field& field, Value& out) const;
  void SetFieldValue(Field& field, const Value& value);

 protected:
  // ==== Operations the adapter supplies. The framework calls them only
  // while the cursor is open (after InternalOpen succeeded), except
  // InternalOpen and InternalInitFieldDefs.

  // Opens the cursor and fills MutableFieldDefs() (may call
  // InternalInitFieldDefs). On failure throws and holds nothing open.
  virtual void InternalOpen() = 0;
  // Closes the cursor and releases everything (locks included).
  virtual void InternalClose() = 0;
  // Fills MutableFieldDefs() from the source, also when closed.
  virtual void InternalInitFieldDefs() = 0;
  virtual bool IsCursorOpen() const = 0;

  // Moves the cursor (Current: re-reads where it is; Next/Prior: one record
  // on) and fills buffer with that record, its recNo and bookmark. Returns
  // Bof/Eof when there is no such record (the cursor then sits at that end),
  // Error when reading failed; with doCheck an adapter may raise instead.
  virtual GetResult GetRecord(RecordBuffer& buffer, GetMode mode, bool doCheck) = 0;
  // Cursor before the first record / after the last, without reading.
  virtual void InternalFirst() = 0;
  virtual void InternalLast() = 0;
  // Puts the cursor on the record held in buffer. Must not change buffer.
  virtual void InternalSetToRecord(const RecordBuffer& buffer) = 0;
  // Puts the cursor on the bookmarked record; raises for an invalid one.
  virtual void InternalGotoBookmark(const Bookmark& bookmark) = 0;
  // Puts the cursor on record n by the adapter's numbering.
  virtual void InternalSetRecNo(int64_t n) = 0;
  virtual int64_t GetRecordCount() = 0;
  // The number of the record held in buffer; default buffer.recNo.
  virtual int64_t GetRecNo(const RecordBuffer& buffer);

  // A blank new record in buffer (what a new record holds before writes).
  virtual void InternalInitRecord(RecordBuffer& buffer) = 0;
  // Called by Insert/Append before InternalInitRecord, cursor on the
  // current record (if any). Default: nothing.
  virtual void InternalInsert(bool append);
  // Edit begins on the record held in active (cursor on it): may re-read it
  // into active and lock it; throws to refuse. Default: nothing.
  virtual void InternalEdit(RecordBuffer& active);
  // Stores active: in Edit state over the record it came from, in Insert
  // state as a new record; afterwards the cursor is on the stored record.
  // Throws to refuse (the framework then stays in its state).
  virtual void InternalPost(RecordBuffer& active) = 0;
  // Ends an Edit/Insert without storing (releases a lock). Default: nothing.
  virtual void InternalCancel();
  // Deletes the record at the cursor and moves the cursor to the next
  // visible record, or to the previous one when there is no next.
  virtual void InternalDelete() = 0;
  // Re-reads what the adapter caches (e.g. a filter's record set), cursor
  // on the current record. Default: nothing.
  virtual void InternalRefresh();
  // Applies (filtered) or removes the filter text with its options.
  // Default: nothing (no filter language).
  virtual void InternalSetFilter(bool filtered, const std::string& text, FilterOptions options);
  virtual bool GetCanModify() const { return true; }

  // Field data of a stored field in buffer: false when null (out untouched
  // or null), else out in the field type's canonical alternative.
  virtual bool GetFieldData(const Field& field, const RecordBuffer& buffer, Value& out) const = 0;
  // Writes a stored field's value (canonical alternative or null) into buffer.
  virtual void SetFieldData(const Field& field, RecordBuffer& buffer, const Value& value) = 0;

  // Search hooks. InternalLocate leaves the cursor on the found record and
  // returns true, or returns false (the cursor anywhere; the framework puts it
  // back). InternalLookup fills found with the matching record (exact,
  // case-sensitive); the cursor may be left anywhere. Defaults scan from the
  // first record with GetRecord and compare display texts.
  virtual bool InternalLocate(const std::vector<Field*>& keys, const std::vector<Value>& values,
                              LocateOptions options);
  virtual bool InternalLookup(const std::vector<Field*>& keys, const std::vector<Value>& values,
                              RecordBuffer& found);

  // Raises "Cannot perform this operation on a closed dataset" when closed;
  // an adapter may add its own refusals.
  virtual void CheckActive() const;
  // Fires AfterInsert; an adapter may first adjust its cursor marks.
  virtual void DoAfterInsert();

  // ==== Helpers for adapters.
  FieldDefs& MutableFieldDefs() { return fieldDefs_; }
  // The buffer fields read now: the candidate while OnFilterRecord runs,
  // else the active record (also during Edit/Insert and OnCalcFields).
  const RecordBuffer& ActiveRecordBuffer() const { return CurrentBuffer(); }
  // Whether buffer passes OnFilterRecord (true when not Filtered or unset).
  bool RecordAccepted(const RecordBuffer& buffer);
  // GetRecord, skipping records OnFilterRecord rejects (Next/Prior go on;
  // a rejected Current gives Eof).
  GetResult FetchRecord(RecordBuffer& buffer, GetMode mode);
  void CheckInactive() const;  // "Cannot perform this operation on an open dataset"

 private:
  enum class Notice { RecordChanged, Scrolled, DataSetChanged, StateChanged, LayoutChanged };

  const RecordBuffer& CurrentBuffer() const;
  bool RecordAvailable() const;  // fields have a record to read
  void Notify(Notice notice, const Field* field = nullptr);
  void SetState(DataSetState state);
  Field& Declare(std::string name, FieldType type, int size, FieldKind kind);
  void BindFields();
  void ResetFields();
  void ResetCursor();
  void CheckBrowseMode();
  void CheckCanModify() const;
  void CheckRequiredFields() const;
  void UpdateCursorPos();
  void Resync();
  void MoveToEnd(bool last);
  // Posts or cancels, BeforeScroll, placeCursor(), re-read, AfterScroll.
  void Reposition(const std::function<void()>& placeCursor);
  void CalculateFields();
  void BeginInsert(bool append);
  void RestoreSaved(bool wasInsert);
  // Scans from the first record into buffer until one matches; the default search.
  bool ScanForMatch(const std::vector<Field*>& keys, const std::vector<Value>& values, LocateOptions options,
                    RecordBuffer& buffer);
  void Fire(const Event& event) {
    if (event) event(*this);
  }

  DataSetState state_ = DataSetState::Inactive;
  FieldDefs fieldDefs_;
  std::vector<std::unique_ptr<Field>> declared_;  // AddDataField/AddCalcField, kept across opens
  std::vector<std::unique_ptr<Field>> defaults_;  // made at Open for undeclared definitions
  std::vector<Field*> fields_;                    // the field list: stored fields, then calculated
  std::vector<Value> calcValues_;                 // one per calculated field, for the active record

  RecordBuffer active_;
  RecordBuffer saved_;  // the active record before Edit/Insert, for Cancel
  std::vector<Value> savedCalc_;
  bool savedHasRecord_ = false;
  bool savedBof_ = false;
  bool savedEof_ = false;
  RecordBuffer scratch_;
  const RecordBuffer* filterBuffer_ = nullptr;  // the candidate while OnFilterRecord runs

  bool hasRecord_ = false;     // active_ holds a current record
  bool bufferValid_ = false;   // active_ holds a record to read: a current or a new one
  bool cursorInSync_ = false;  // the adapter's cursor is on active_'s record
  bool bof_ = true;
  bool eof_ = true;
  bool modified_ = false;

  std::string filterText_;
  FilterOptions filterOptions_;
  bool filtered_ = false;

  std::vector<DataSetListener*> listeners_;
  int disableCount_ = 0;
  bool pendingChange_ = false;
  bool pendingLayout_ = false;
  DataSetState stateAtDisable_ = DataSetState::Inactive;
};

}  // namespace data
