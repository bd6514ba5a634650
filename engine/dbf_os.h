// Operating-system layer of the table engine.
//
// Everything the engine asks of the system goes through DbfOs (open, create,
// rename, replacement, existence, the kind of a path) and DbfOsFile (positioned read/write, size, flush,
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
// Special files and links. Open refuses anything but a regular file (a
// folder, FIFO, device or socket) with kDbfNotRegular, and looks before it
// could block: a FIFO without a writer never holds the caller. Create and
// CreateNew never follow a symbolic link at the final name (kDbfLinkRefused).
// The native layer also makes the process ignore SIGXFSZ, so that a write
// beyond the file-size limit fails with its error instead of ending the
// process with a cut file.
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

// Returned by Open and Create when the path names no regular file.
inline constexpr int kDbfNotRegular = -2;
// Returned by Create and CreateNew when the final name is a symbolic link
// (on Windows any reparse point).
inline constexpr int kDbfLinkRefused = -3;

// What a path names, seen without following a final link and without opening
// it. Missing also stands for a path the system cannot look at.
enum class DbfFileKind { Missing, Regular, Link, Directory, Special };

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
  // Opens an existing regular file (through links); on success out holds
  // the open file.
  virtual int Open(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) = 0;
  // Creates (or empties) a file and opens it read-write.
  virtual int Create(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) = 0;
  // Creates a file that does not exist yet and opens it read-write for this
  // handle alone; fails when the name is taken, by a link too.
  virtual int CreateNew(const std::string& path, std::unique_ptr<DbfOsFile>& out) = 0;
  // Renames; a file at `to` is an error on Windows and replaced elsewhere.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // Renames from to to in one step, replacing a file or link at `to` (never
  // what a link points to): afterwards `to` is either what it was or from.
  virtual int Replace(const std::string& from, const std::string& to) = 0;
  virtual DbfFileKind Kind(const std::string& path) = 0;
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

// What a code a DbfOs call returned means, as far as a message to the user
// tells causes apart.
enum class DbfOsCause { NoSpace, TooLarge, AccessRefused, NotFound, NameTaken, NotRegular, Link, Other };
DbfOsCause DbfOsErrorCause(int error);

// The EDbfError for a failed system call of the given kind on fileName.
// error is the code the call returned.
EDbfError DbfOsError(DbfOsOp op, int error, const std::string& fileName);
