// The table file (DBF_dBaseDBF) and its fields (DBF_dBaseFld).
//
// DBF_dBaseDBF owns the header image, the record count (always derived from
// the file size), the current record buffer of record length + 1 bytes whose
// last byte is 0x1A, the last-read copy, the cursor (record number, EOF, BOF)
// and the record locks. DBF_dBaseFld adds the descriptors and the typed get/put
// operations on the current buffer. Texts are code-page bytes; nothing here
// translates them.
//
// Lock bytes (one byte per record, placed above the data so that a lock never
// keeps a reader out), by protocol:
//   protocol  record-lock base  append byte  table-lock length  record n
//   Default   0x40000000        0x7FFFFFFE   0x3FFFFFFF         base + header length + (n-1)*record length
//                                                               (index open: 0x7FFFFFFE - n)
//   DB4Lock   0x40000000        0xEFFFFFFF   0xB0000000         0xEFFFFFFF - n - 1
//   ClipLock  1000000000        1000000000   1000000000         1000000000 + n
//   FoxLock   as Default
// The table lock covers table-lock-length bytes from the record-lock base; the
// whole-table lock bytes 0 .. 0x7FFFFFFF. Byte 0x100000000 is the open-mode
// guard of the OS layer (kDbfModeGuardOffset in dbf_os.h). A lock request never waits, except
// the append, which retries its byte for a bounded time (SetAppendLockTimeout)
// and then fails; a record is never appended without the append byte.
//
// Header refresh (shared files only): before every append, after every update,
// when a record beyond the known count is asked for, and while the count is 0.
// Header write: when writable, marked changed (every append and update), and
// no table lock is held (then at its release).
//
// Notify codes: 0 record blanked, 2 table opened, 4 before a record read,
// 5 before a record write, 6 after a record read, 7 after a record write,
// 8 after a flush.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf_disk.h"

enum class TdbLokProtocol { Default, DB4Lock, ClipLock, FoxLock };

// GoRecord movement codes (any positive number is a record number).
inline constexpr std::int32_t kGoNext = -1;
inline constexpr std::int32_t kGoPrior = -2;
inline constexpr std::int32_t kGoFirst = -3;
inline constexpr std::int32_t kGoLast = -4;
inline constexpr std::int32_t kGoCurrent = -5;

// Notify codes.
inline constexpr int kNotifyBlanked = 0;
inline constexpr int kNotifyOpened = 2;
inline constexpr int kNotifyBeforeRead = 4;
inline constexpr int kNotifyBeforeWrite = 5;
inline constexpr int kNotifyAfterRead = 6;
inline constexpr int kNotifyAfterWrite = 7;
inline constexpr int kNotifyFlushed = 8;

// One field descriptor as the engine keeps it.
struct DbfFieldDesc {
  std::string name;  // as the descriptor holds it (case kept)
  char type;         // type letter
  int width;         // C: low + 256 * high byte
  int decimals;      // 0 for C
  int offset;        // within the record; the first field is at 1
};

class DBF_dBaseDBF : public DBF_DiskFile {
 public:
  // Opens the table at path (".DBF" added when the name has no extension; on a
  // case-sensitive system ".dbf" when only that exists) and reads its layout.
  // key: empty for an unencrypted table. Afterwards: record number 0, BOF set,
  // accept-deleted on, auto-flush off, protocol Default.
  // Throws EDbfError / EDbfEncryption with the messages of the layout.
  // Notify 2 is raised here, so overrides in derived classes do not see it.
  DBF_dBaseDBF(const std::string& path, bool shared, bool writable, const std::string& key = {});
  // Writes a pending header (after a refresh), releases any lock, closes.
  ~DBF_dBaseDBF() override;

  // Overrides: the memo file is flushed with the table; Notify 8 follows.
  void FlushFile() override;

  // Virtual operations, in slot order.

  // Writes the current buffer as a new last record under the append lock.
  // Afterwards RecNo() is the new record. Throws kAppendLock when the append
  // byte stays held by another handle longer than the append-lock timeout,
  // and at once when this object holds another range (a record lock).
  // On failure the append byte is released and the count is unchanged unless
  // the record itself reached the file.
  virtual void AppendRecord();
  // Event hook; nothing here.
  virtual void Notify(int code, std::int32_t recNo);
  // Moves to record code (> 0) or by a movement code and reads that record.
  // 0 does nothing. At the end sets EOF, before the start sets BOF.
  // Throws kRecordRange for a number more than one past the end, or an
  // unknown negative code.
  virtual void GoRecord(std::int32_t code);
  // One byte at the append offset. False when refused.
  virtual bool LockAppend();
  // The data-area range; sets the table-locked flag. False when refused.
  virtual bool LockTable();
  // Bytes 0 .. 0x7FFFFFFF; sets the table-locked flag. False when refused.
  virtual bool LockWholeTable();
  // Releases one level of the append or table lock; when the table lock's
  // last level goes, writes a pending header.
  virtual void UnlockTable();
  // The current record's lock byte (a level of a held table lock). False when refused.
  virtual bool LockRecord();
  // Writes the current buffer as record n; n outside 1..count (after a header
  // refresh, for records other handles appended) appends instead.
  // Takes no lock: the record lock is the caller's business.
  virtual void UpdateRecord(std::int32_t n);
  virtual void SetLockProtocol(TdbLokProtocol protocol);
  virtual bool HasIndexes() const;

  // Header.
  // Re-reads bytes 0-31 and recomputes the count from the file size (shared files only).
  void RefreshHeader();
  // Writes the 32 header bytes when writable, marked changed and no table lock is held.
  void WriteHeader();
  std::uint8_t Version() const { return header_[0]; }
  int HeaderLength() const { return headerLength_; }
  int RecordLength() const { return recordLength_; }
  std::uint8_t TableFlags() const { return header_[28]; }
  const unsigned char* HeaderImage() const { return header_; }  // 32 bytes
  std::uint32_t ChangeStamp() const;  // header bytes 16-19 as last read or written
  bool HeaderChanged() const { return headerChanged_; }
  bool IsEncrypted() const { return encrypted_; }
  // File name without folder and extension.
  const std::string& TableName() const { return tableName_; }

  // Cursor.
  std::int32_t RecNo() const { return recNo_; }
  std::int32_t RecordCount() const { return recordCount_; }  // size-derived, as last computed
  bool IsEOF() const { return eof_; }
  bool IsBOF() const { return bof_; }
  void SetEOF(bool on) { eof_ = on; }
  void SetBOF(bool on) { bof_ = on; }
  // Whether the current buffer's deletion byte is not a blank.
  bool IsDeleted() const { return buffer_[0] != ' '; }

  // Record buffers.
  unsigned char* RecordBuffer() { return buffer_; }
  const unsigned char* RecordBuffer() const { return buffer_; }
  // Points the current buffer at an outside buffer of at least RecordLength()
  // bytes (nullptr: back at the internal one). REQUIRES: outside outlives its use.
  void SetRecordBuffer(unsigned char* outside);
  bool UsesOutsideBuffer() const { return buffer_ != own_.data(); }
  const unsigned char* LastReadBuffer() const { return lastRead_.data(); }
  // Byte offset of record n in the file.
  std::uint64_t RecordPosition(std::int32_t n) const;

  // Switches.
  void SetUserID(std::int32_t id) { userId_ = id; }
  std::int32_t UserID() const { return userId_; }
  void SetAutoFlush(bool on) { autoFlush_ = on; }
  bool AutoFlush() const { return autoFlush_; }
  void SetAcceptDeleted(bool on) { acceptDeleted_ = on; }
  bool AcceptDeleted() const { return acceptDeleted_; }
  void SetTranslation(bool on) { translation_ = on; }
  bool Translation() const { return translation_; }
  // How long AppendRecord retries a held append byte (default 2 s).
  void SetAppendLockTimeout(std::chrono::milliseconds timeout) { appendTimeout_ = timeout; }

  // Locks.
  TdbLokProtocol LockProtocol() const { return protocol_; }
  std::uint32_t RecordLockBase() const { return lockBase_; }
  std::uint32_t AppendLockOffset() const { return appendOffset_; }
  std::uint32_t TableLockLength() const { return tableLockLength_; }
  // The lock byte of record n under the current protocol.
  std::uint32_t RecordLockOffset(std::int32_t n) const;
  bool TableLocked() const { return tableLocked_; }

 protected:
  // Reads record n into the current buffer (one positioned read), decrypting.
  // Raises Notify 4 and 6 and refreshes the last-read copy.
  void ReadRecord(std::int32_t n);
  // Writes the current buffer's record at record n's position (no 0x1A).
  void WriteRecordAt(std::int32_t n);
  void MarkHeaderChanged() { headerChanged_ = true; }
  void SetRecNo(std::int32_t n) { recNo_ = n; }
  const std::vector<unsigned char>& DescriptorArea() const { return descriptors_; }

 private:
  void ReadLayout(const std::string& key);
  void ComputeCount();
  // flushed: the write was forced to the disk already.
  void AfterWrite(bool flushed = false);
  // After a failed append: the file cut back at end, tail put back there and,
  // when the new count was written, the header as it was (header_ holds it).
  // Never throws (the append's own failure is the one to report).
  void TakeBackAppend(std::uint64_t end, const std::string& tail, bool headerWritten);
  void Encode(const unsigned char* in, unsigned char* out, std::size_t length, std::size_t stream) const;

  unsigned char header_[32] = {};
  int headerLength_ = 0;
  int recordLength_ = 0;
  std::int32_t recordCount_ = 0;
  std::vector<unsigned char> descriptors_;  // decoded descriptor area
  std::vector<unsigned char> own_;          // internal record buffer, record length + 1
  std::vector<unsigned char> lastRead_;     // last-read copy
  std::vector<unsigned char> out_;          // record + 0x1A as written (encoded when encrypted)
  unsigned char* buffer_ = nullptr;         // current record buffer
  std::int32_t recNo_ = 0;
  bool eof_ = false;
  bool bof_ = true;
  bool headerChanged_ = false;
  bool acceptDeleted_ = true;
  bool autoFlush_ = false;
  bool translation_ = false;
  std::int32_t userId_ = 0;
  TdbLokProtocol protocol_ = TdbLokProtocol::Default;
  std::uint32_t lockBase_ = 0;
  std::uint32_t appendOffset_ = 0;
  std::uint32_t tableLockLength_ = 0;
  bool tableLocked_ = false;
  bool encrypted_ = false;
  std::string key_;
  std::string tableName_;
  std::chrono::milliseconds appendTimeout_{2000};
};

class DBF_dBaseFld : public DBF_dBaseDBF {
 public:
  // Opens the table as DBF_dBaseDBF does and builds the field list.
  DBF_dBaseFld(const std::string& path, bool shared, bool writable, const std::string& key = {});

  // After the read, clears every changed-field mark.
  void GoRecord(std::int32_t code) override;

  // Field operations, in slot order. Field numbers are 1-based; a number out
  // of range gives an empty or zero result and writes nothing. The by-name
  // forms throw kNoField for an unknown name. Typed operations throw
  // kIncorrectType for a field of another kind (dates: D; logicals: L;
  // numbers: N F B G I M Y T). A failing write leaves the field's bytes as
  // they were.

  // 1-based number of the field (name matched without regard to case); 0 when absent.
  virtual int FindField(std::string_view name) const;
  // Blanks the current buffer as a new record: blanks, 0 in N and F fields,
  // and for version 0x30 binary zero in B G I M T Y fields. Raises Notify 0.
  virtual void BlankRecord();
  virtual std::int32_t GetDateByName(std::string_view name) const;
  // The field's date as a day number; 0 for no date (blanks, "00000000",
  // anything but eight digits of a possible date).
  virtual std::int32_t GetDate(int n) const;
  virtual void PutDateByName(std::string_view name, std::int32_t day);
  // Stores "yyyymmdd" (0: 8 blanks).
  virtual void PutDate(int n, std::int32_t day);
  // Marks the current record deleted ("*") and writes it; nothing when already "*".
  // Throws kRecordRange when there is no current record.
  virtual void DeleteRecord();
  virtual std::string GetRawByName(std::string_view name) const;
  // The field's bytes, blanks kept.
  virtual std::string GetRaw(int n) const;
  virtual void PutRawByName(std::string_view name, std::string_view text);
  // Fills the field with blanks and places text (cut to the width) at the left
  // edge for C, D, L and at the right edge for other types.
  virtual void PutRaw(int n, std::string_view text);
  virtual int FieldDecimals(int n) const;
  virtual int FieldWidth(int n) const;
  virtual int FieldOffset(int n) const;
  virtual std::string FieldName(int n) const;
  virtual char FieldType(int n) const;
  virtual bool GetLogicalByName(std::string_view name) const;
  // True when the character is one of "TtYyJj".
  virtual bool GetLogical(int n) const;
  virtual void PutLogicalByName(std::string_view name, bool value);
  // "T" or "F". Throws kInvalidValue ("Logical") for a field that is not L.
  virtual void PutLogical(int n, bool value);
  virtual double GetNumberByName(std::string_view name) const;
  // The field's number (encodings by type and version). Throws kInvalidNumeric
  // for text that is no number.
  virtual double GetNumber(int n) const;
  virtual void PutNumberByName(std::string_view name, double value);
  // Stores the number in the field's encoding. Throws kNumberTooBig when the
  // formatted N/F text is longer than the width.
  virtual void PutNumber(int n, double value);
  virtual std::string GetStringByName(std::string_view name) const;
  // The field as text for filters and searches: C raw; D display form; N/F
  // without leading blanks (empty: formatted 0); L "T"/"F"; B/G block marks.
  virtual std::string GetString(int n) const;
  virtual void PutStringByName(std::string_view name, std::string_view text);
  // Stores text through the field's type: C raw; D a date text; N/F a number
  // (kInvalidValue "Number" when it is none); L as a logical text
  // (kInvalidValue "Logical" when it is none).
  virtual void PutString(int n, std::string_view text);
  // Marks the current record active (" ") and writes it; nothing when already blank.
  virtual void RecallRecord();

  // Not virtual.
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  // REQUIRES: 1 <= n <= FieldCount().
  const DbfFieldDesc& Field(int n) const { return fields_[n - 1]; }
  // The field's bytes in the current buffer, without copying; empty when n is out of range.
  std::string_view RawView(int n) const;
  // Whether the field was written since the last read (0: the deletion flag).
  bool FieldChanged(int n) const;
  // FindField that throws kNoField when absent.
  int FieldNumber(std::string_view name) const;

 private:
  bool InRange(int n) const { return n >= 1 && n <= FieldCount(); }
  void SetDeletionByte(char flag);
  void Store(int n, std::string_view bytes);  // exact-width bytes into the field
  std::string FormatNumber(const DbfFieldDesc& f, double value) const;
  double ParseNumber(const DbfFieldDesc& f, std::string_view text) const;
  void CheckNumeric(const DbfFieldDesc& f) const;
  bool IsBinary(const DbfFieldDesc& f) const;      // stored as binary integers / doubles
  static int BinaryWidth(const DbfFieldDesc& f);   // bytes a binary field needs

  std::vector<DbfFieldDesc> fields_;
  std::vector<bool> changed_;  // [0] deletion flag, [n] field n
};
