// One disk file of the table engine: its handle, open modes, positioned
// reads and writes, and one lockable byte range with a nesting count.
//
// Locking (LockRange): an unshared file only counts levels and never asks the
// system; a shared file asks once, without waiting, for the first level, and
// afterwards accepts only the same offset and length again (one range per
// object). UnlockRange undoes one level and releases the system lock with the
// last one.
//
// Every open DBF_DiskFile is listed in one process-wide list; at process end
// every listed file still holding a lock is unlocked and closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/dbf_os.h"

class DBF_DiskFile {
 public:
  // Remembers the name (made absolute unless it holds "\\\\" or a drive colon)
  // and the modes; does not open. Existed() tells whether the file is there.
  DBF_DiskFile(const std::string& fileName, bool shared, bool writable);
  virtual ~DBF_DiskFile();
  DBF_DiskFile(const DBF_DiskFile&) = delete;
  DBF_DiskFile& operator=(const DBF_DiskFile&) = delete;

  // Virtual operations, in slot order.

  // Releases a held lock (whatever its nesting), leaves the process list, closes.
  virtual void CloseHandle();
  virtual std::int64_t FileSize();
  // Forces written data to disk ("Error on Flush for file %s").
  virtual void FlushFile();
  // Locks bytes 0 .. 0x7FFFFFFF (shared mode only; see LockRange).
  virtual bool LockWholeFile();
  // Takes one level of the object's lock on [offset, offset + length).
  // Returns false when refused (another handle, or another range held here).
  virtual bool LockRange(std::uint32_t offset, std::uint32_t length);
  // Reads up to length bytes at offset into buffer; returns the count read
  // (less at end of file). Throws "Error on Read of file %s" on failure.
  virtual std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t length);
  // Closes, renames and reopens the file under the new name.
  virtual void RenameTo(const std::string& newName);
  // Opens the existing file with the object's modes.
  virtual void OpenHandle();
  // Creates an empty file, then opens it.
  virtual void CreateNew();
  // Progress report of a long operation; nothing here.
  virtual void ReportStatus(int a, int b, int c);
  // Cuts the file at size. REQUIRES writable and, when shared, the whole-file lock.
  virtual void TruncateAt(std::uint64_t size);
  // Cuts the file back to size, taking back what this handle just wrote
  // beyond it. REQUIRES writable and the append lock held, so that no other
  // handle wrote there.
  void TruncateOwnTail(std::uint64_t size);
  // Undoes one level of locking; nothing when nothing is held.
  virtual void UnlockRange();
  // Writes length bytes at offset ("Error writing to %s" on failure or short write).
  virtual void WriteAt(std::uint64_t offset, const void* buffer, std::size_t length);

  const std::string& FileName() const { return name_; }
  bool Existed() const { return existed_; }
  bool IsOpen() const { return file_ != nullptr; }
  bool Shared() const { return shared_; }
  bool Writable() const { return writable_; }
  std::size_t LastCount() const { return lastCount_; }  // bytes of the last read/write
  int LockCount() const { return lockCount_; }
  std::uint32_t LockOffset() const { return lockOffset_; }
  std::uint32_t LockLength() const { return lockLength_; }

  // Unlocks and closes every listed file (run at process end).
  static void CloseAll();

 private:
  void ReleaseLock();

  std::string name_;
  bool existed_;
  bool shared_;
  bool writable_;
  std::unique_ptr<DbfOsFile> file_;
  std::size_t lastCount_ = 0;
  int lockCount_ = 0;
  std::uint32_t lockOffset_ = 0;
  std::uint32_t lockLength_ = 0;
};
