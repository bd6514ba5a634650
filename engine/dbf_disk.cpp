/*
 * Gives the table engine one operating-system file, read and written at absolute offsets, with a
 * single range lock that can be nested. Constructing an object only settles its name; OpenHandle
 * or CreateNew must succeed before other operations can reach the file, and reads, writes and size
 * queries without a handle fail with EBADF. Open objects stand in a process-wide list, which an
 * exit handler walks to close what is left. System failures are thrown as DbfOsError with the
 * operation, code and file name, except that a refused lock just returns false.
 */
#include "engine/dbf_disk.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kWholeFileLength = 0x7FFFFFFF;

// The process-wide list of open files. Never destroyed: files that outlive
// static destruction still find it.
std::vector<DBF_DiskFile*>& OpenFiles() {
  // The initialiser runs once, on first use, so the exit handler is registered a single time.
  static auto* list = [] {
    std::atexit(&DBF_DiskFile::CloseAll);
    return new std::vector<DBF_DiskFile*>();
  }();
  return *list;
}

void Unlist(DBF_DiskFile* f) {
  auto& list = OpenFiles();
  list.erase(std::remove(list.begin(), list.end(), f), list.end());
}

// Counts a double backslash anywhere, a colon as second character or a leading slash of either
// kind. "C:a.dbf" passes, while "data/a.dbf" is put under the current folder.
bool IsAbsolute(const std::string& name) {
  return name.find("\\\\") != std::string::npos || (name.size() >= 2 && name[1] == ':') ||
         (!name.empty() && (name[0] == '/' || name[0] == '\\'));
}

}  // namespace

DBF_DiskFile::DBF_DiskFile(const std::string& fileName, bool shared, bool writable)
    : name_(IsAbsolute(fileName) ? fileName : DbfOs::Current().CurrentDirectory() + fileName),
      existed_(DbfOs::Current().Exists(name_)),
      shared_(shared),
      writable_(writable) {}

DBF_DiskFile::~DBF_DiskFile() {
  try {
    DBF_DiskFile::CloseHandle();
  } catch (...) {
    // A destructor cannot report; the handle is gone either way.
  }
}

void DBF_DiskFile::CloseHandle() {
  if (!file_) return;
  try {
    ReleaseLock();
  } catch (...) {
    // Closing the handle below releases the system lock anyway.
  }
  Unlist(this);
  lockCount_ = 0;
  // The handle leaves the member before Close can fail, so the object counts as closed even when
  // this throws, and a second call does nothing.
  std::unique_ptr<DbfOsFile> file = std::move(file_);
  if (int rc = file->Close()) throw DbfOsError(DbfOsOp::Close, rc, name_);
}

std::int64_t DBF_DiskFile::FileSize() {
  std::uint64_t size = 0;
  int rc = file_ ? file_->Size(size) : EBADF;
  if (rc) throw DbfOsError(DbfOsOp::Size, rc, name_);
  return static_cast<std::int64_t>(size);
}

void DBF_DiskFile::FlushFile() {
  int rc = file_ ? file_->Flush() : EBADF;
  if (rc) throw DbfOsError(DbfOsOp::Flush, rc, name_);
}

bool DBF_DiskFile::LockWholeFile() { return LockRange(0, kWholeFileLength); }

// Locking the same range again only raises the count: taking (0, 10) twice needs two UnlockRange
// calls. While it is held, a different range is refused, even one inside it.
bool DBF_DiskFile::LockRange(std::uint32_t offset, std::uint32_t length) {
  // A file opened unshared needs no system lock; only the nesting is counted, and the range is not
  // noted.
  if (!shared_) {
    ++lockCount_;
    return true;
  }
  if (lockCount_ > 0) {
    if (offset != lockOffset_ || length != lockLength_) return false;
    ++lockCount_;
    return true;
  }
  if (!file_ || file_->Lock(offset, length) != 0) return false;
  lockOffset_ = offset;
  lockLength_ = length;
  lockCount_ = 1;
  return true;
}

std::size_t DBF_DiskFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t length) {
  std::size_t done = 0;
  int rc = file_ ? file_->Read(offset, buffer, length, done) : EBADF;
  // Set before the check, so the count is current even when the read throws. A short read without
  // an error code is no failure; the caller must look at the result.
  lastCount_ = done;
  if (rc) throw DbfOsError(DbfOsOp::Read, rc, name_);
  return done;
}

// The file is closed for the renaming and opened again under the new name. Locks held before are
// not taken again, and if the renaming fails the object stays closed with its old name.
void DBF_DiskFile::RenameTo(const std::string& newName) {
  CloseHandle();
  std::string target = IsAbsolute(newName) ? newName : DbfOs::Current().CurrentDirectory() + newName;
  if (int rc = DbfOs::Current().Rename(name_, target)) throw DbfOsError(DbfOsOp::Rename, rc, name_);
  name_ = target;
  OpenHandle();
}

void DBF_DiskFile::OpenHandle() {
  if (file_) return;
  if (int rc = DbfOs::Current().Open(name_, DbfOpenMode{writable_, shared_}, file_)) {
    file_.reset();
    throw DbfOsError(DbfOsOp::Open, rc, name_);
  }
  OpenFiles().push_back(this);
}

void DBF_DiskFile::CreateNew() {
  CloseHandle();
  if (int rc = DbfOs::Current().Create(name_, DbfOpenMode{true, shared_}, file_)) {
    file_.reset();
    throw DbfOsError(DbfOsOp::Create, rc, name_);
  }
  // A created file is opened for writing whatever the constructor was told, so later opens and
  // TruncateAt must see it as writable.
  writable_ = true;
  OpenFiles().push_back(this);
}

void DBF_DiskFile::ReportStatus(int, int, int) {}

void DBF_DiskFile::TruncateAt(std::uint64_t size) {
  // Only the exact range of LockWholeFile counts; a shared file locked in any other way is
  // refused.
  bool wholeFileLocked = lockCount_ > 0 && lockOffset_ == 0 && lockLength_ == kWholeFileLength;
  if (!writable_ || (shared_ && !wholeFileLocked))
    throw EDbfError(DbfMessage(dbf_msg::kFullAccess, {"Truncate", name_}));
  int rc = file_ ? file_->Truncate(size) : EBADF;
  if (rc) throw DbfOsError(DbfOsOp::Truncate, rc, name_);
}

// Skips the checks of TruncateAt for write mode and lock, so the caller answers for the tail being
// its own.
void DBF_DiskFile::TruncateOwnTail(std::uint64_t size) {
  int rc = file_ ? file_->Truncate(size) : EBADF;
  if (rc) throw DbfOsError(DbfOsOp::Truncate, rc, name_);
}

void DBF_DiskFile::UnlockRange() {
  if (lockCount_ == 0) return;
  // Only the last level reaches the system: from count 2 the call just drops to 1 and the range
  // stays locked.
  int rc = (lockCount_ == 1 && shared_ && file_) ? file_->Unlock(lockOffset_, lockLength_) : 0;
  // The level goes even when the release fails, so the object is not stuck
  // holding a range it can never give back; the failure is still reported.
  --lockCount_;
  if (rc) throw DbfOsError(DbfOsOp::Unlock, rc, name_);
}

void DBF_DiskFile::WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) {
  std::size_t done = 0;
  int rc = file_ ? file_->Write(offset, buffer, length, done) : EBADF;
  lastCount_ = done;
  // Unlike a read, a write that stops short is an error, reported as EIO when the system gave no
  // code.
  if (rc || done != length) throw DbfOsError(DbfOsOp::Write, rc ? rc : EIO, name_);
}

void DBF_DiskFile::ReleaseLock() {
  while (lockCount_ > 0) UnlockRange();
}

void DBF_DiskFile::CloseAll() {
  // Works on a copy, because CloseHandle takes each file out of the list during the loop.
  std::vector<DBF_DiskFile*> files = OpenFiles();
  for (DBF_DiskFile* f : files) {
    try {
      f->DBF_DiskFile::CloseHandle();
    } catch (...) {
      // The process is ending; the system closes what is left.
    }
  }
}
