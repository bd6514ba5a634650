// The navigation layer over a table file.
//
// DBF_dBHandler decides which records a cursor meets: it skips deleted
// records (unless accept-deleted) and records outside the active filter,
// keeps the filter's record bit set (one table walk per new filter text or
// options; kept current for this object's own writes through Notify 7),
// searches records by field values and counts the visible records. Its walks,
// searches and counts read the file in blocks of kScanBytes; a search that
// must go through the cursor reads ahead through a window of 32768 bytes
// rounded down to whole records, kept in step with this object's writes.
// With forward walks on (SetForwardWalks), First and Next read through the
// same window in blocks of kScanBytes; every other move reads its record.
// Index files are never opened: their operations are slots that find nothing.
//
// DBFObject binds the handler to one dataset: the dataset's record-filter
// event is asked before the bit set, and status reports go to the dataset.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf_expr.h"
#include "engine/dbf_table.h"
#include "engine/dbf_tool.h"

class DBF_dBHandler : public DBF_dBaseFld, private TdbExpTableState {
 public:
  static constexpr std::size_t kWindowBytes = 32768;  // the read-ahead window, rounded down to records
  static constexpr std::size_t kScanBytes = 262144;   // a block of a walk, search or count, likewise

  // Opens the table as DBF_dBaseFld does and registers its field names for
  // expressions.
  DBF_dBHandler(const std::string& path, bool shared, bool writable, const std::string& key = {});
  ~DBF_dBHandler() override;

  // Overrides. ReadAt serves records from the read-ahead window while it is
  // on; WriteAt keeps the window's copy in step.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t length) override;
  void WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) override;
  void RenameTo(const std::string& newName) override;
  void AppendRecord() override;
  void UpdateRecord(std::int32_t n) override;
  // Code 7: the written record's bit follows the filter expression.
  void Notify(int code, std::int32_t recNo) override;
  // A record number reads that record, whatever it holds. A movement code
  // moves on until a record is accepted (not deleted unless accept-deleted,
  // and FilterAccepts) or EOF / BOF is reached; with the filter active the
  // candidates come from the bit set.
  void GoRecord(std::int32_t code) override;
  void SetLockProtocol(TdbLokProtocol protocol) override;
  bool HasIndexes() const override;

  // Virtual operations, in slot order.

  // Positions by an index key; without an index order nothing is found.
  virtual bool FindByKey(std::string_view key);
  // Looks a key up in a named index tag; no index is ever open here.
  virtual bool FindInTag(std::string_view tag, std::string_view key);
  // Moves n visible records forward (n > 0) or back, stopping at EOF / BOF.
  virtual void SkipRecords(std::int32_t n);
  // Whether the current record passes the filter (its bit, when active).
  virtual bool FilterAccepts();
  // Locks all open index files (there are none).
  virtual bool LockIndexes();
  // Re-encrypting a table is not offered: fails with "%s requires full
  // access to file %s" on a shared or read-only file, otherwise with
  // "SetPassword is not supported for file %s".
  virtual void SetPassword(const std::string& key);

  // Filter.

  // Compiles text with the options and, when text or options differ from the
  // last ones, walks the table once to build the bit set; the same text and
  // options reuse the set. An empty or blank text drops the expression.
  // Afterwards the filter is active when wanted and an expression exists.
  // Throws EDbfExpression for a bad text, EDbfError "Filter expression must
  // return boolean result" for a non-logical one; a failure leaves no filter.
  void SetFilter(std::string_view text, bool caseInsensitive, bool partialCompare);
  // Switches the filter on or off; the bit set is kept.
  void SetFilterWanted(bool wanted);
  bool FilterWanted() const { return filterWanted_; }
  bool FilterActive() const { return filterActive_; }
  // When the filter is active: rebuilds the bit set by a walk (so records
  // written by other handles are seen) and re-reads the current record.
  void RebuildFilter();
  const TdbHugeSet& FilterSet() const { return set_; }
  // Number of table walks made for the filter so far.
  int FilterWalks() const { return walks_; }
  const TdbExpUserLink& ExpressionLink() const { return link_; }

  // Read-ahead window.
  void SetReadAhead(bool on);
  bool ReadAhead() const { return readAhead_; }
  // Forward walks: while on, GoRecord(kGoFirst) and GoRecord(kGoNext) read
  // through the window, refilled by one read from the record asked for, of
  // 4 records at a walk's start and twice as many at each refill up to
  // kScanBytes (with the filter active, only as far as the set's records in
  // that reach go). kGoFirst starts from a fresh window and every
  // other GoRecord drops it, so that a record number (the re-read under a
  // record lock among them), kGoCurrent, kGoPrior and kGoLast read the bytes
  // stored now. A walk thus sees every write made before it read the block
  // that holds the record, and this object's own writes at once.
  void SetForwardWalks(bool on);
  bool ForwardWalks() const { return forwardWalks_; }

  // Search. fields: names separated by ";" (blanks around them ignored);
  // values: one per field (a single value for one field); nullopt is empty
  // text. Values are stored into a scratch record as the fields store them
  // and compared as field texts without trailing blanks, upper-cased when
  // caseInsensitive; with partial only the last field is compared as a
  // prefix. Starts at the first visible record, or after start when start > 0.
  // Afterwards, when found, the found record is current; otherwise EOF is set.
  // Throws "There is no field name %s" for an unknown field.
  bool LocateRecord(std::string_view fields, const std::vector<std::optional<std::string>>& values,
                    std::int32_t start, bool partial, bool caseInsensitive);
  // Blanks buffer as a new record and stores each value through PutString
  // (a missing value stores empty text); the current buffer is the one that
  // was current before. REQUIRES: buffer holds RecordLength() + 1 bytes.
  void PutValuesInBuffer(unsigned char* buffer, std::string_view fields,
                         const std::vector<std::optional<std::string>>& values);

  // The number of records visible through the deletion rule and the filter;
  // afterwards the cursor is where it was. With the filter active and no
  // record veto, the count of the walk that built the bit set is taken as
  // long as nothing was written through this object since and the file's
  // header and size are as the walk found them (every append and update
  // rewrites the header, whichever handle makes it, except while that handle
  // holds the table lock); otherwise, and without a filter, the visible
  // records are read and the current one is read again.
  std::int32_t ExactRecordCount();
  // Without reading: the count of the filter's last walk while the filter is
  // active and nothing was written through this object since, else
  // RecordCount().
  std::int32_t VisibleCountHint() const { return filterActive_ && walkCount_ >= 0 ? walkCount_ : RecordCount(); }

 protected:
  // Whether FilterAccepts asks more than the bit set (a record veto of the
  // bound dataset): counting then walks record by record.
  virtual bool RecordVetoActive() const { return false; }

 private:
  // TdbExpTableState: while a scan visits records in place, the visited one
  // counts as current.
  int CurrentRecNo() const override { return scanRecNo_ > 0 ? scanRecNo_ : RecNo(); }
  bool AtBOF() const override { return scanRecNo_ <= 0 && IsBOF(); }
  bool AtEOF() const override { return scanRecNo_ <= 0 && IsEOF(); }

  // Visits the records from number `from` on that the deletion rule and the
  // active filter let through, in file order, with their bytes in place in a
  // scan block: one positioned read per kScanBytes of whole records, no copy
  // per record.
  // visit(n, bytes) returns false to stop. Equivalent to a walk with
  // GoRecord(-1), except that the dataset's record veto is not asked.
  // Returns false, visiting nothing, when the records must go through the
  // cursor (encrypted table).
  template <typename Visit>
  bool ScanInPlace(std::int32_t from, Visit visit);

  // The 32 header bytes and the size of the file as they are now; nullopt
  // when they cannot be read.
  struct FileLook {
    std::array<unsigned char, 32> header{};
    std::int64_t size = 0;
    bool operator==(const FileLook&) const = default;
  };
  std::optional<FileLook> LookAtFile();

  bool Accepted();
  // The next candidate of a movement through the bit set; 0 when none (EOF or
  // BOF then set).
  std::int32_t NextFromSet(std::int32_t code);
  // Whether the filter expression is true for the record bytes.
  bool ExpressionHolds(const unsigned char* record);
  void WalkFilter();
  // Goes back to the record that was current before a walk.
  void Restore(std::int32_t recNo, bool eof, bool bof);
  std::vector<int> FieldList(std::string_view fields) const;

  TdbExpUserLink link_;
  TdbExpHandler expr_;
  TdbHugeSet set_;
  std::string filterText_;
  bool filterCi_ = false;
  bool filterPartial_ = true;
  bool filterWanted_ = false;
  bool filterActive_ = false;
  int walks_ = 0;
  // The records the last walk let into the set, with what it saw of the file
  // and the deletion rule it used; -1 when unknown or outdated by a write.
  std::int32_t walkCount_ = -1;
  std::optional<FileLook> walkLook_;
  bool walkAcceptDeleted_ = false;
  std::int32_t scanRecNo_ = 0;  // the record a scan evaluates, 0 outside scans

  // The bytes a refill of the window reads from offset on.
  std::size_t RefillBytes(std::uint64_t offset);

  static constexpr std::size_t kFirstWalkRecords = 4;  // a walk's first refill; each next one doubles

  bool readAhead_ = false;
  bool forwardWalks_ = false;
  bool walking_ = false;  // a forward walk's GoRecord is running
  std::size_t walkRecords_ = kFirstWalkRecords;  // the reach of the walk's next refill
  std::vector<unsigned char> window_;
  std::uint64_t windowStart_ = 0;
  std::size_t windowLength_ = 0;  // bytes of the window that hold file data
};

class DBFObject : public DBF_dBHandler {
 public:
  // Returns false to reject the current record.
  using RecordFilter = std::function<bool()>;
  using StatusHook = std::function<void(int, int, int)>;

  using DBF_dBHandler::DBF_dBHandler;

  // The dataset's record-filter event, asked only while enabled (the dataset
  // is filtered) and set, and while present() says the event is assigned
  // (an empty present: whenever filter is set). Counts and searches go
  // through the cursor only while it is asked.
  void SetRecordFilter(RecordFilter filter, std::function<bool()> present = {}) {
    recordFilter_ = std::move(filter);
    recordFilterPresent_ = std::move(present);
  }
  void SetRecordFilterEnabled(bool on) { recordFilterEnabled_ = on; }
  void SetStatusHook(StatusHook hook) { statusHook_ = std::move(hook); }

  bool FilterAccepts() override;
  void ReportStatus(int a, int b, int c) override;

 protected:
  bool RecordVetoActive() const override {
    return recordFilterEnabled_ && recordFilter_ && (!recordFilterPresent_ || recordFilterPresent_());
  }

 private:
  RecordFilter recordFilter_;
  std::function<bool()> recordFilterPresent_;
  bool recordFilterEnabled_ = false;
  StatusHook statusHook_;
};
