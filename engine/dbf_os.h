// Operating-system layer of the table engine.
//
// Everything the engine asks of the system goes through DbfOs (open, create,
// rename, existence) and DbfOsFile (positioned read/write, size, flush,
// truncate, byte-range lock/unlock, close). Calls return 0 or the system's
// error code; DbfOsError is the one place where a code becomes an EDbfError
// with its message, so "the range is locked by another handle"
// (kDbfLockBusy) stays distinct from an I/O error.
//
// Locks are one attempt, never a wait. On POSIX they are open-file-description
// locks; see the comment at the lock code in dbf_os.cpp for why classic fcntl
// locks would be wrong here. Windows uses LockFileEx/UnlockFileEx behind the
// same interface, and its sharing modes instead of the open-mode guard byte.
//
// Tests replace the process-wide DbfOs with one whose files fail on a chosen
// call (dbf_os_fault.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/dbf_errors.h"

// Returned by DbfOsFile::Lock when another handle holds part of the range.
inline constexpr int kDbfLockBusy = -1;

// Open-mode guard byte, just beyond the 32-bit offsets of every lock protocol:
// each native handle holds a lock on it for as long as it is open, a shared
// handle a read lock, an exclusive one a write lock. So an exclusive open fails
// while any other handle is open, and a shared open while an exclusive one is
// ("Access denied to file %s"), as the system's sharing modes do elsewhere.
// Nothing else may lock this byte.
inline constexpr std::uint64_t kDbfModeGuardOffset = 0x100000000ULL;

enum class DbfOsOp { Open, Create, Read, Write, Size, Flush, Lock, Unlock, Close, Rename, Truncate };

class DbfOsFile {
 public:
  virtual ~DbfOsFile() = default;
  // Reads up to length bytes at offset; done receives the count (less at end of file).
  virtual int Read(std::uint64_t offset, void* buffer, std::size_t length, std::size_t& done) = 0;
  // Writes length bytes at offset; done receives the count written.
  virtual int Write(std::uint64_t offset, const void* buffer, std::size_t length, std::size_t& done) = 0;
  virtual int Size(std::uint64_t& size) = 0;
  // Forces written data to the disk.
  virtual int Flush() = 0;
  virtual int Truncate(std::uint64_t size) = 0;
  // One attempt; kDbfLockBusy when another handle holds part of the range.
  virtual int Lock(std::uint64_t offset, std::uint64_t length) = 0;
  virtual int Unlock(std::uint64_t offset, std::uint64_t length) = 0;
  // Closes the handle; the object is unusable afterwards (also when it fails).
  virtual int Close() = 0;
};

struct DbfOpenMode {
  bool writable = true;  // read-write, else read-only
  bool shared = true;    // other handles may read and write at the same time
};

class DbfOs {
 public:
  virtual ~DbfOs() = default;
  // Opens an existing file; on success out holds the open file.
  virtual int Open(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) = 0;
  // Creates (or empties) a file and opens it read-write.
  virtual int Create(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // The current working directory, with a trailing separator.
  virtual std::string CurrentDirectory() = 0;

  // The process-wide instance the engine uses (the native one by default).
  static DbfOs& Current();
  // Replaces the process-wide instance; nullptr restores the native one.
  // Returns the previous instance. REQUIRES: os outlives its use.
  static DbfOs* Install(DbfOs* os);
  // The native implementation (POSIX or Windows).
  static DbfOs& Native();
};

// Whether error, a code a DbfOs call returned, is the system refusing the
// access asked for (no write permission, a read-only file or file system),
// as distinct from a missing file or one that another handle holds.
bool DbfOsAccessRefused(int error);

// The EDbfError for a failed system call of the given kind on fileName.
// error is the code the call returned.
EDbfError DbfOsError(DbfOsOp op, int error, const std::string& fileName);
