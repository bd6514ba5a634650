// DBF_dBaseDBF: opening and the layout, the cursor, appends and updates, the
// header rules, locks and flushing. Field encodings are in dbf_table_fields.cpp.
#include "engine/dbf_table.h"

#include <cctype>
#include <cstring>
#include <limits>
#include <thread>

#include "engine/dbf_date.h"
#include "engine/dbf_layout.h"

namespace L = dbf_layout;

namespace {

// The last path component of a name.
std::size_t BaseStart(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

bool HasExtension(const std::string& path) {
  // Searching from the base name keeps a dot in a folder from counting: data.v1/cust has no
  // extension.
  return path.find('.', BaseStart(path)) != std::string::npos;
}

// The name with ".DBF" added when it has no extension; on a case-sensitive
// system ".dbf" when only that file exists.
std::string ResolveTableName(const std::string& path) {
  if (HasExtension(path)) return path;
  std::string upper = path + ".DBF";
  std::string lower = path + ".dbf";
  if (!DbfOs::Current().Exists(upper) && DbfOs::Current().Exists(lower)) return lower;
  return upper;
}

std::string StripFolderAndExtension(const std::string& path) {
  std::string base = path.substr(BaseStart(path));
  std::size_t dot = base.rfind('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

std::string NumberText(std::int64_t n) { return std::to_string(n); }

struct LockConstants {
  std::uint32_t base, append, tableLength;
};

// Each table range takes in the append byte, so a table lock also blocks appends: Default covers
// 0x40000000 up to 0x7FFFFFFE, DB4Lock up to 0xEFFFFFFF, and ClipLock starts on its append byte.
LockConstants ConstantsOf(TdbLokProtocol protocol) {
  switch (protocol) {
    case TdbLokProtocol::DB4Lock: return {0x40000000u, 0xEFFFFFFFu, 0xB0000000u};
    case TdbLokProtocol::ClipLock: return {1000000000u, 1000000000u, 1000000000u};
    case TdbLokProtocol::Default:
    case TdbLokProtocol::FoxLock: break;
  }
  return {0x40000000u, 0x7FFFFFFEu, 0x3FFFFFFFu};
}

constexpr std::chrono::milliseconds kAppendRetryPause{10};

}  // namespace

DBF_dBaseDBF::DBF_dBaseDBF(const std::string& path, bool shared, bool writable, const std::string& key)
    : DBF_DiskFile(ResolveTableName(path), shared, writable) {
  OpenHandle();
  tableName_ = StripFolderAndExtension(FileName());
  ReadLayout(key);
  SetLockProtocol(TdbLokProtocol::Default);
  Notify(kNotifyOpened, 0);
}

DBF_dBaseDBF::~DBF_dBaseDBF() {
  try {
    if (headerChanged_ && IsOpen()) {
      tableLocked_ = false;  // the lock goes with the handle; the header must not wait for it
      // Another handle may have appended since the last refresh; without this the write below
      // would put back an old count.
      RefreshHeader();
      WriteHeader();
    }
  } catch (...) {
    // A destructor cannot report; the records themselves are already written.
  }
}

void DBF_dBaseDBF::ReadLayout(const std::string& key) {
  if (ReadAt(0, header_, L::kHeaderSize) < L::kHeaderSize)
    throw EDbfError(DbfMessage(dbf_msg::kReadError, {FileName()}));
  headerLength_ = L::GetU16(header_ + L::kOffHeaderLength);
  recordLength_ = L::GetU16(header_ + L::kOffRecordLength);
  // A zero record length would make every record position the same; a header
  // length below 32 would put record 1 over the header, so that writing it
  // destroys the header and the header write destroys the record.
  if (!L::IsAcceptedVersion(Version()) || recordLength_ < 1 || headerLength_ < static_cast<int>(L::kHeaderSize))
    throw EDbfError(DbfMessage(dbf_msg::kBadHeader, {FileName()}));

  encrypted_ = header_[L::kOffEncrypted] != 0;
  if (encrypted_ && key.empty()) throw EDbfEncryption(DbfMessage(dbf_msg::kNoPassword, {FileName()}));
  if (!encrypted_ && !key.empty())
    throw EDbfEncryption(DbfMessage(dbf_msg::kPasswordUnencrypted, {FileName()}));
  key_ = key;

  ComputeCount();

  std::size_t area = L::DescriptorAreaSize(Version(), static_cast<std::size_t>(headerLength_));
  // Drops a trailing partial descriptor, so the loop below can step through whole ones without
  // passing the end.
  area -= area % L::kDescriptorSize;
  descriptors_.assign(area, 0);
  if (area > 0 && ReadAt(L::kHeaderSize, descriptors_.data(), area) < area)
    throw EDbfError(DbfMessage(dbf_msg::kReadError, {FileName()}));
  if (encrypted_) {
    Encode(descriptors_.data(), descriptors_.data(), area, 0);
    // Starts at 1 for the deletion byte. A wrong key shows when the decoded widths miss the record
    // length. A C field with width byte 44 and decimals byte 1 counts 44 + 256 = 300.
    std::size_t widths = 1;
    for (std::size_t d = 0; d < area; d += L::kDescriptorSize) {
      const unsigned char* p = descriptors_.data() + d;
      widths += p[L::kDescWidth] + (p[L::kDescType] == 'C' ? 256u * p[L::kDescDecimals] : 0u);
    }
    if (widths != static_cast<std::size_t>(recordLength_))
      throw EDbfEncryption(DbfMessage(dbf_msg::kWrongPassword, {FileName()}));
  }

  // One byte longer than the record to hold the end mark. buffer_ points into own_, so own_ must
  // not be resized while it is the current buffer.
  own_.assign(static_cast<std::size_t>(recordLength_) + 1, ' ');
  own_.back() = L::kEndOfFile;
  lastRead_ = own_;
  out_ = own_;
  buffer_ = own_.data();
  recNo_ = 0;
  eof_ = false;
  bof_ = true;
}

void DBF_dBaseDBF::ComputeCount() {
  std::int64_t size = FileSize();
  // Whole records only: with header length 97, record length 20 and size 158, 61 / 20 gives 3, and
  // the odd byte, here the end mark, drops out.
  std::int64_t count = size <= headerLength_ ? 0 : (size - headerLength_) / recordLength_;
  recordCount_ = static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

// A keyed byte stream (the cipher is this engine's own; it keeps casual
// readers out, it is no protection against an attacker).
void DBF_dBaseDBF::Encode(const unsigned char* in, unsigned char* out, std::size_t length, std::size_t stream) const {
  // XOR with a mask made from position and key, so the same call with the same stream decodes,
  // also in place. An empty key_ would divide by zero; ReadLayout refuses one for encrypted
  // tables. With stream 1, byte 0 is masked by key_[1 % k] and 31 + 0x5A = 0x79.
  const std::size_t k = key_.size();
  for (std::size_t i = 0; i < length; ++i) {
    auto mix = static_cast<unsigned char>((i + stream) * 31u + 0x5Au);
    out[i] = static_cast<unsigned char>(in[i] ^ static_cast<unsigned char>(key_[(i + stream) % k]) ^ mix);
  }
}

void DBF_dBaseDBF::FlushFile() {
  DBF_DiskFile::FlushFile();
  if (L::HasMemoFile(Version(), TableFlags())) {
    // ResolveTableName made sure the base name has a dot, so the last dot is not one in a folder
    // name.
    std::string stem = FileName().substr(0, FileName().rfind('.'));
    std::string memo = stem + L::MemoExtension(Version());
    if (!DbfOs::Current().Exists(memo)) {
      std::string upper = memo;
      for (std::size_t i = stem.size(); i < upper.size(); ++i) upper[i] = static_cast<char>(std::toupper(upper[i]));
      if (!DbfOs::Current().Exists(upper)) throw EDbfError(DbfMessage(dbf_msg::kFileNotFound, {memo}));
      memo = upper;
    }
    DBF_DiskFile memoFile(memo, Shared(), Writable());
    memoFile.OpenHandle();
    memoFile.FlushFile();
  }
  Notify(kNotifyFlushed, recNo_);
}

void DBF_dBaseDBF::AppendRecord() {
  // The append byte: retried for a bounded time, never skipped.
  auto deadline = std::chrono::steady_clock::now() + appendTimeout_;
  while (!LockAppend()) {
    bool ownOtherRange = LockCount() > 0 && !tableLocked_;
    if (ownOtherRange || std::chrono::steady_clock::now() >= deadline)
      throw EDbfError(DbfMessage(dbf_msg::kAppendLock, {FileName()}));
    std::this_thread::sleep_for(kAppendRetryPause);
  }
  const std::int32_t oldRecNo = recNo_;
  const bool headerChanged = headerChanged_;
  try {
    Notify(kNotifyBeforeWrite, recordCount_ + 1);
    MarkHeaderChanged();
    RefreshHeader();
    unsigned char headerBefore[L::kHeaderSize];
    std::memcpy(headerBefore, header_, L::kHeaderSize);
    buffer_[0] = L::kActive;
    // What lies beyond the last whole record (the end-of-file mark, or the
    // start of a record an earlier failure left cut): put back when this
    // append fails, so that the table is as it was.
    const std::uint64_t end = RecordPosition(recordCount_ + 1);
    const std::uint64_t size = static_cast<std::uint64_t>(FileSize());
    std::string tail(size > end ? static_cast<std::size_t>(size - end) : 0, '\0');
    if (!tail.empty()) tail.resize(ReadAt(end, tail.data(), tail.size()));
    ++recordCount_;
    recNo_ = recordCount_;
    if (encrypted_)
      Encode(buffer_, out_.data(), static_cast<std::size_t>(recordLength_), 1);
    else
      std::memcpy(out_.data(), buffer_, static_cast<std::size_t>(recordLength_));
    out_[static_cast<std::size_t>(recordLength_)] = L::kEndOfFile;
    try {
      WriteAt(end, out_.data(), out_.size());
      // The record counts by the file's size, so it is there once written: a
      // header that cannot take the new count, or a record that cannot be
      // forced to the disk, takes it back, under the append lock still.
      WriteHeader();
      if (autoFlush_) DBF_DiskFile::FlushFile();  // an append writes no memo
    } catch (...) {
      --recordCount_;
      recNo_ = oldRecNo;
      const bool headerWritten = !headerChanged_;
      std::memcpy(header_, headerBefore, L::kHeaderSize);
      TakeBackAppend(end, tail, headerWritten);
      throw;
    }
  } catch (...) {
    headerChanged_ = headerChanged;  // nothing of this append stays to be written
    try {
      UnlockTable();
    } catch (...) {
      // The first failure is the one to report.
    }
    throw;
  }
  try {
    UnlockTable();
  } catch (const EDbfError&) {
    // The record is in the table: reported as a failure, a retry would add it
    // twice. The lock's level is dropped either way, and the system lets the
    // byte go when the handle closes.
  }
  AfterWrite(/*flushed=*/true);
}

void DBF_dBaseDBF::TakeBackAppend(std::uint64_t end, const std::string& tail, bool headerWritten) {
  try {
    TruncateOwnTail(end + tail.size());
    if (!tail.empty()) WriteAt(end, tail.data(), tail.size());
    if (headerWritten) WriteAt(0, header_, L::kHeaderSize);
  } catch (...) {
    // The append's own failure is the one to report; a record that stays cut
    // is ignored by the size rule.
  }
}

void DBF_dBaseDBF::AfterWrite(bool flushed) {
  eof_ = false;
  bof_ = false;
  Notify(kNotifyAfterWrite, recNo_);
  if (autoFlush_ && flushed) Notify(kNotifyFlushed, recNo_);
  if (autoFlush_ && !flushed) FlushFile();
  std::memcpy(lastRead_.data(), buffer_, static_cast<std::size_t>(recordLength_));
}

void DBF_dBaseDBF::Notify(int, std::int32_t) {}

void DBF_dBaseDBF::GoRecord(std::int32_t code) {
  if (code == 0) return;
  if (recordCount_ == 0) RefreshHeader();
  if (recordCount_ == 0) {
    eof_ = bof_ = true;
    return;
  }
  eof_ = bof_ = false;
  std::int32_t target;
  switch (code) {
    case kGoCurrent: target = recNo_; break;
    case kGoLast: target = recordCount_; break;
    case kGoFirst: target = 1; break;
    case kGoPrior: target = recNo_ - 1; break;
    case kGoNext: target = recNo_ + 1; break;
    default:
      if (code < 0) throw EDbfError(DbfMessage(dbf_msg::kRecordRange, {NumberText(code), FileName()}));
      target = code;
  }
  // From record 1, kGoPrior gives 0: BOF is set, while recNo_ stays 1 and the buffer keeps its
  // record. kGoCurrent with recNo_ 0 ends here too.
  if (target < 1) {
    bof_ = true;
    return;
  }
  if (target > recordCount_) RefreshHeader();
  if (target > recordCount_) {
    // With 10 records, 11 sets EOF and 12 throws. Stepping on from 10 leaves recNo_ at 10, so
    // kGoPrior then reads 9.
    if (static_cast<std::int64_t>(target) == static_cast<std::int64_t>(recordCount_) + 1) {
      eof_ = true;
      return;
    }
    throw EDbfError(DbfMessage(dbf_msg::kRecordRange, {NumberText(target), FileName()}));
  }
  ReadRecord(target);
}

void DBF_dBaseDBF::ReadRecord(std::int32_t n) {
  Notify(kNotifyBeforeRead, n);
  const auto length = static_cast<std::size_t>(recordLength_);
  if (ReadAt(RecordPosition(n), buffer_, length) < length)
    throw EDbfError(DbfMessage(dbf_msg::kReadError, {FileName()}));
  if (encrypted_) Encode(buffer_, buffer_, length, 1);
  // Set once the read succeeded, so a short read keeps the old number, and before the event, so
  // that a hook sees the new one.
  recNo_ = n;
  Notify(kNotifyAfterRead, n);
  std::memcpy(lastRead_.data(), buffer_, length);
}

void DBF_dBaseDBF::WriteRecordAt(std::int32_t n) {
  const auto length = static_cast<std::size_t>(recordLength_);
  if (encrypted_) {
    Encode(buffer_, out_.data(), length, 1);
    WriteAt(RecordPosition(n), out_.data(), length);
  } else {
    WriteAt(RecordPosition(n), buffer_, length);
  }
}

bool DBF_dBaseDBF::LockAppend() {
  // Asks again for the range already held, which adds a level that UnlockTable takes off, instead
  // of requesting a second range.
  if (tableLocked_) return LockRange(LockOffset(), LockLength());
  return LockRange(appendOffset_, 1);
}

bool DBF_dBaseDBF::LockTable() {
  if (!LockRange(lockBase_, tableLockLength_)) return false;
  tableLocked_ = true;
  return true;
}

bool DBF_dBaseDBF::LockWholeTable() {
  if (!LockWholeFile()) return false;
  tableLocked_ = true;
  return true;
}

void DBF_dBaseDBF::UnlockTable() {
  UnlockRange();
  if (tableLocked_ && LockCount() == 0) {
    // Cleared first, since WriteHeader returns at once while the flag is set.
    tableLocked_ = false;
    WriteHeader();
  }
}

bool DBF_dBaseDBF::LockRecord() {
  if (tableLocked_) return LockRange(LockOffset(), LockLength());
  if (recNo_ < 1) return false;
  return LockRange(RecordLockOffset(recNo_), 1);
}

void DBF_dBaseDBF::UpdateRecord(std::int32_t n) {
  // A number past the known end may be a record another handle appended.
  if (n > recordCount_) RefreshHeader();
  if (n < 1 || n > recordCount_) {
    AppendRecord();
    return;
  }
  Notify(kNotifyBeforeWrite, n);
  MarkHeaderChanged();
  WriteRecordAt(n);
  recNo_ = n;
  // Takes in header changes from other handles before WriteHeader stores all 32 bytes. The changed
  // mark survives the refresh.
  RefreshHeader();
  WriteHeader();
  AfterWrite();
}

void DBF_dBaseDBF::SetLockProtocol(TdbLokProtocol protocol) {
  // Applies to later requests; a held range is not moved. Handles sharing a table need matching
  // offsets for their record locks to meet.
  LockConstants c = ConstantsOf(protocol);
  protocol_ = protocol;
  lockBase_ = c.base;
  appendOffset_ = c.append;
  tableLockLength_ = c.tableLength;
}

bool DBF_dBaseDBF::HasIndexes() const { return false; }

void DBF_dBaseDBF::RefreshHeader() {
  if (!Shared()) return;
  if (ReadAt(0, header_, L::kHeaderSize) < L::kHeaderSize)
    throw EDbfError(DbfMessage(dbf_msg::kReadError, {FileName()}));
  ComputeCount();
}

void DBF_dBaseDBF::WriteHeader() {
  // headerChanged_ stays set while a table lock is held, so the write is put off, not lost.
  if (!Writable() || !headerChanged_ || tableLocked_) return;
  DbfTimestamp now = TdbDBFDate::Now();
  header_[L::kOffYear] = static_cast<unsigned char>(now.year % 100);
  header_[L::kOffMonth] = static_cast<unsigned char>(now.month);
  header_[L::kOffDay] = static_cast<unsigned char>(now.day);
  L::PutU32(header_ + L::kOffRecordCount, static_cast<std::uint32_t>(recordCount_));
  header_[L::kOffEncrypted] = encrypted_ ? 1 : 0;
  // Packs the time of day: milliseconds in the low 10 bits, 6 bits each for seconds and minutes,
  // hours above. 13:45:30.250 gives ((13 * 64 + 45) * 64 + 30) * 1024 + 250 = 57506042.
  std::uint32_t stamp = ((static_cast<std::uint32_t>(now.hour) * 64 + static_cast<std::uint32_t>(now.minute)) * 64 +
                         static_cast<std::uint32_t>(now.second)) * 1024 + static_cast<std::uint32_t>(now.millisecond);
  L::PutU32(header_ + L::kOffChangeStamp, stamp);
  L::PutU32(header_ + L::kOffUserId, static_cast<std::uint32_t>(userId_));
  header_[L::kOffTableFlags] &= L::kFlagsKept;
  WriteAt(0, header_, L::kHeaderSize);
  // Reached after a successful write alone; a throwing WriteAt leaves the header pending.
  headerChanged_ = false;
}

std::uint32_t DBF_dBaseDBF::ChangeStamp() const { return L::GetU32(header_ + L::kOffChangeStamp); }

void DBF_dBaseDBF::SetRecordBuffer(unsigned char* outside) { buffer_ = outside ? outside : own_.data(); }

std::uint64_t DBF_dBaseDBF::RecordPosition(std::int32_t n) const {
  // Record 3 with header length 97 and record length 20 is at 97 + 2 * 20 = 137.
  return static_cast<std::uint64_t>(headerLength_) +
         static_cast<std::uint64_t>(n - 1) * static_cast<std::uint64_t>(recordLength_);
}

std::uint32_t DBF_dBaseDBF::RecordLockOffset(std::int32_t n) const {
  const auto un = static_cast<std::uint32_t>(n);
  switch (protocol_) {
    case TdbLokProtocol::DB4Lock: return 0xEFFFFFFFu - un - 1u;
    case TdbLokProtocol::ClipLock: return 1000000000u + un;
    case TdbLokProtocol::Default:
    case TdbLokProtocol::FoxLock: break;
  }
  if (HasIndexes()) return 0x7FFFFFFEu - un;
  // The record's file position moved up by the lock base: record 3 with header length 97 and
  // record length 20 locks 0x40000089.
  return lockBase_ + static_cast<std::uint32_t>(headerLength_) + (un - 1u) * static_cast<std::uint32_t>(recordLength_);
}
