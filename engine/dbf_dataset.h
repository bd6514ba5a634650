// TDbfDataSet: one table file presented as a dataset of the data framework.
//
// While open the dataset owns exactly one engine object (DBFObject) with its
// own file handle, so two datasets on one file exclude each other's edits of
// a record through the record lock exactly as two programs do. The record
// lock is held from Edit to Post or Cancel; a failed Post keeps it. Edit
// takes the lock before it reads the record again, and Delete / RecallRecord
// hold it for the moment of their write, so no posted change is overwritten.
//
// First and Next read the table in blocks (the engine's forward walks): a
// walk sees every change stored before it read the block holding a record;
// every other move, and Edit's read under the lock, reads the record as
// stored at that moment.
//
// Record buffer (data::RecordBuffer): `image` is the record exactly as on
// disk (deletion byte and fields, record-length bytes) followed by the
// end-of-file byte 0x1A the engine appends with it; `recNo` the record's
// number; `bookmark` the number as decimal text right-aligned in 10
// characters followed by a NUL (11 bytes). Calculated fields are kept by the
// framework.
//
// Texts cross this edge as UTF-8 and are code page 1251 inside (OEM when
// TranslateASCII is on): field values, filter texts, Locate and Lookup values.
// A text field refuses a value that is not UTF-8 or has a character the page
// cannot hold (data::msg::kTextNotHeld, naming the field); nothing is stored.
//
// Divisions: dbf_dataset.cpp (properties, open/close, field data),
// dbf_dataset_cursor.cpp (records, bookmarks, editing), dbf_dataset_search.cpp
// (filter, Locate, Lookup, counts).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf_dataset_fields.h"
#include "engine/dbf_table.h"
#include "framework/data/dataset.h"

class DBFObject;

class TDbfDataSet : public data::DataSet {
 public:
  TDbfDataSet();
  ~TDbfDataSet() override;

  // ---- Properties. Those marked "closed only" raise "Cannot perform this
  // operation on an open dataset" while open; the others take effect at once.

  // Folder of the table: "Default Directory" (the program's folder), an alias
  // of dbfalias.cfg, or a folder. Closed only. One trailing separator is removed.
  void SetDatabaseName(const std::string& name);
  const std::string& DatabaseName() const { return databaseName_; }
  // The table file; ".DBF" is added at open when the name has no extension.
  // Closed only.
  void SetTableName(const std::string& name);
  const std::string& TableName() const { return tableName_; }
  void SetExclusive(bool on);  // closed only; default false (shared)
  bool Exclusive() const { return exclusive_; }
  // Closed only; default false. While open also true when the file is not writable.
  void SetReadOnly(bool on);
  bool ReadOnly() const { return readOnly_ || openReadOnly_; }
  void SetAutoFlush(bool on);  // default false: flush after every append and update
  bool AutoFlush() const { return autoFlush_; }
  void SetExactCount(bool on) { exactCount_ = on; }  // default false
  bool ExactCount() const { return exactCount_; }
  void SetUseDeleted(bool on);  // default false: deleted records hidden
  bool UseDeleted() const { return useDeleted_; }
  void SetTranslateASCII(bool on);  // default true: texts are OEM in the file
  bool TranslateASCII() const { return translateAscii_; }
  void SetLockProtocol(TdbLokProtocol protocol);
  TdbLokProtocol LockProtocol() const { return lockProtocol_; }
  void SetLargeIntegerAs(TdbIntFields as);  // closed only; default asLargeInt
  TdbIntFields LargeIntegerAs() const { return largeIntegerAs_; }
  void SetUserID(std::int32_t id);  // written into every header write
  std::int32_t UserID() const { return userId_; }
  void SetEncryptionKey(const std::string& key);  // closed only
  const std::string& EncryptionKey() const { return encryptionKey_; }

  // The full path the table opens from (folder resolved, extension added).
  // Raises "Table name missing" when TableName is empty.
  std::string TablePath() const;

  // Undeletes the current record (posting or cancelling pending changes
  // first). Raises "Cannot recall the record" when the engine fails or
  // another handle is editing the record. REQUIRES: open, a current record.
  void RecallRecord();

  // The record the fields read now (the current one, or the one being edited
  // or inserted) as the file holds it: deletion byte and fields, record-length
  // bytes. Empty when there is none.
  std::string_view RecordImage() const;
  // Whether RecordImage()'s deletion byte marks the record deleted.
  bool IsDeleted() const;
  // Where String field `field`'s text lies in RecordImage(): span.In(image)
  // is the text its value reads before it becomes UTF-8 (code page 1251, up
  // to a NUL, without trailing blanks; empty when the field is null), a view
  // into the image: the cheap read of a whole table's texts. nullopt when the
  // record holds no such text (closed, TranslateASCII on, a calculated field
  // or no String field); GetValue then reads it. Valid while the dataset
  // stays open with TranslateASCII unchanged. REQUIRES: field is this
  // dataset's.
  std::optional<DbfTextSpan> StoredTextSpan(const data::Field& field) const;

  // The engine object while open (nullptr when closed); for tools and tests.
  DBFObject* Engine() const { return table_.get(); }

  bool IsSequenced() const override { return !Filtered(); }
  bool BookmarkValid(const data::Bookmark& bookmark) override;
  // The filter's last count while it is active and known, else the records
  // of the file (deleted ones included).
  std::int64_t RecordCountHint() override;

  // Texts through the OEM tables: to OEM when toOem, else to Windows; copied
  // unchanged when TranslateASCII is off.
  std::string Translate(const std::string& text, bool toOem) const;

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InternalInitFieldDefs() override;
  bool IsCursorOpen() const override { return table_ != nullptr; }

  data::GetResult GetRecord(data::RecordBuffer& buffer, data::GetMode mode, bool doCheck) override;
  void InternalFirst() override;
  void InternalLast() override;
  void InternalSetToRecord(const data::RecordBuffer& buffer) override;
  void InternalGotoBookmark(const data::Bookmark& bookmark) override;
  void InternalSetRecNo(std::int64_t n) override;
  std::int64_t GetRecordCount() override;

  void InternalInitRecord(data::RecordBuffer& buffer) override;
  void InternalEdit(data::RecordBuffer& active) override;
  void InternalPost(data::RecordBuffer& active) override;
  void InternalCancel() override;
  void InternalDelete() override;
  void InternalRefresh() override;
  void InternalSetFilter(bool filtered, const std::string& text, data::FilterOptions options) override;
  bool GetCanModify() const override { return !ReadOnly(); }

  bool GetFieldData(const data::Field& field, const data::RecordBuffer& buffer, data::Value& out) const override;
  void SetFieldData(const data::Field& field, data::RecordBuffer& buffer, const data::Value& value) override;

  bool InternalLocate(const std::vector<data::Field*>& keys, const std::vector<data::Value>& values,
                      data::LocateOptions options) override;
  bool InternalLookup(const std::vector<data::Field*>& keys, const std::vector<data::Value>& values,
                      data::RecordBuffer& found) override;
  void DoAfterInsert() override;

 private:
  // TablePath(), raising "Cannot find file %s" when no such file exists
  // (also when no file can have that name).
  std::string ExistingTablePath() const;
  // Fills the field definitions from an open engine object.
  void BuildFieldDefs(const DBF_dBaseFld& table);
  // Sizes buffer's image to the record length.
  void PrepareImage(data::RecordBuffer& buffer) const;
  // Record number and bookmark of the engine's current record.
  void FillRecordInfo(data::RecordBuffer& buffer) const;
  // A copy of the engine's current record (internal buffer) with its info.
  void CaptureCurrentRecord(data::RecordBuffer& buffer) const;
  // Lets the engine ask OnFilterRecord (while Filtered) during its own walks.
  void InstallRecordFilter();
  // The engine's texts for key values (1251, or OEM with TranslateASCII),
  // stored by the search as the fields store them.
  std::vector<std::optional<std::string>> EngineKeyTexts(const std::vector<data::Value>& values) const;
  static std::string KeyFieldList(const std::vector<data::Field*>& keys);
  [[noreturn]] void RaiseBadBookmark() const;
  // Marks record n deleted or active again under its record lock, read afresh
  // under the lock, so that an editor's Post cannot silently undo the mark and
  // the mark does not undo the editor's posted change. False when the lock is
  // refused or the engine fails. Deleted records are reachable meanwhile.
  bool WriteDeletionMark(std::int32_t n, bool deleted);

  std::string databaseName_;
  std::string tableName_;
  bool exclusive_ = false;
  bool readOnly_ = false;
  bool openReadOnly_ = false;  // the file was not writable at open
  bool autoFlush_ = false;
  bool exactCount_ = false;
  bool useDeleted_ = false;
  bool translateAscii_ = true;
  TdbLokProtocol lockProtocol_ = TdbLokProtocol::Default;
  TdbIntFields largeIntegerAs_ = TdbIntFields::asLargeInt;
  std::int32_t userId_ = 0;
  std::string encryptionKey_;

  std::unique_ptr<DBFObject> table_;
  std::vector<int> tableFieldOf_;  // definition index -> 1-based table field number
  bool beforeFirst_ = false;       // cursor before the first record
  bool afterLast_ = false;         // cursor after the last record
};
