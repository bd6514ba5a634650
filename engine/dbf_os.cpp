// The native DbfOs: POSIX first, then the Windows branch behind the same
// interface, then the one translation of system errors.
#include "engine/dbf_os.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#endif

namespace {

#ifndef _WIN32

// POSIX byte-range locks: the trap and why these are OFD locks.
//
// Classic fcntl locks (F_SETLK) belong to the process, not to the handle: a
// second open of the same file in the same process is never excluded by them,
// and closing ANY descriptor of the file drops ALL the process's locks on it.
// Two datasets of one program on one table would then never exclude each
// other, and closing one would silently unlock the other. Open-file-description
// locks (F_OFD_SETLK) belong to the open file description instead: two open()
// calls conflict like two processes, and only closing that description
// releases them. F_OFD_SETLK is one attempt; it never waits.
int OfdLock(int fd, short type, std::uint64_t offset, std::uint64_t length) {
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
  fl.l_pid = 0;  // required for OFD locks
  if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return 0;
  if (errno == EAGAIN || errno == EACCES) return kDbfLockBusy;
  return errno;
}

class PosixFile : public DbfOsFile {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  int Read(std::uint64_t offset, void* buffer, std::size_t length, std::size_t& done) override {
    done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < length) {
      ssize_t n = ::pread(fd_, p + done, length - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return 0;
  }

  int Write(std::uint64_t offset, const void* buffer, std::size_t length, std::size_t& done) override {
    done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < length) {
      ssize_t n = ::pwrite(fd_, p + done, length - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) return EIO;
      done += static_cast<std::size_t>(n);
    }
    return 0;
  }

  int Size(std::uint64_t& size) override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return errno;
    size = static_cast<std::uint64_t>(st.st_size);
    return 0;
  }

  int Flush() override { return ::fdatasync(fd_) == 0 ? 0 : errno; }

  int Truncate(std::uint64_t size) override { return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 ? 0 : errno; }

  int Lock(std::uint64_t offset, std::uint64_t length) override { return OfdLock(fd_, F_WRLCK, offset, length); }

  int Unlock(std::uint64_t offset, std::uint64_t length) override {
    int rc = OfdLock(fd_, F_UNLCK, offset, length);
    return rc == kDbfLockBusy ? EIO : rc;
  }

  int Close() override {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

class PosixOs : public DbfOs {
 public:
  // A write beyond the file-size limit (RLIMIT_FSIZE) would raise SIGXFSZ,
  // which ends the process; ignored, the write fails with EFBIG and is
  // reported like a full disk.
  PosixOs() { std::signal(SIGXFSZ, SIG_IGN); }

  int Open(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) override {
    return OpenWith(path, mode.writable ? O_RDWR : O_RDONLY, mode, out);
  }

  int Create(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) override {
    return OpenWith(path, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW, mode, out);
  }

  int CreateNew(const std::string& path, std::unique_ptr<DbfOsFile>& out) override {
    // O_EXCL never follows a link: a link at the name is a name taken.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    out = std::make_unique<PosixFile>(fd);
    return 0;
  }

  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int Replace(const std::string& from, const std::string& to) override { return Rename(from, to); }

  DbfFileKind Kind(const std::string& path) override {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return DbfFileKind::Missing;
    if (S_ISLNK(st.st_mode)) return DbfFileKind::Link;
    if (S_ISREG(st.st_mode)) return DbfFileKind::Regular;
    if (S_ISDIR(st.st_mode)) return DbfFileKind::Directory;
    return DbfFileKind::Special;
  }

  bool Exists(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  std::string CurrentDirectory() override {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf) == nullptr) return "./";
    std::string dir(buf);
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
  }

 private:
  // O_NONBLOCK keeps the open of a FIFO without a writer (or of a device)
  // from waiting; what is not a regular file is refused before any read.
  static int OpenWith(const std::string& path, int flags, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
      if (errno == ELOOP && (flags & O_NOFOLLOW)) return kDbfLinkRefused;
      return errno == EISDIR || errno == ENXIO ? kDbfNotRegular : errno;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return kDbfNotRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A read-only handle cannot hold a write lock; it guards with a read lock.
    short guard = (mode.shared || !(flags & (O_RDWR | O_WRONLY))) ? F_RDLCK : F_WRLCK;
    int rc = OfdLock(fd, guard, kDbfModeGuardOffset, 1);
    if (rc != 0) {
      ::close(fd);
      return rc == kDbfLockBusy ? EBUSY : rc;
    }
    out = std::make_unique<PosixFile>(fd);
    return 0;
  }
};

#else  // _WIN32

// Paths are UTF-8, as everywhere in the program; Windows takes them as UTF-16.
std::wstring WidePath(const std::string& path) {
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), n);
  return wide;
}

class WinFile : public DbfOsFile {
 public:
  explicit WinFile(HANDLE h) : h_(h) {}
  ~WinFile() override {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
  }

  int Read(std::uint64_t offset, void* buffer, std::size_t length, std::size_t& done) override {
    OVERLAPPED ov = At(offset);
    DWORD n = 0;
    done = 0;
    if (!::ReadFile(h_, buffer, static_cast<DWORD>(length), &n, &ov)) {
      DWORD e = ::GetLastError();
      if (e != ERROR_HANDLE_EOF) return static_cast<int>(e);
    }
    done = n;
    return 0;
  }

  int Write(std::uint64_t offset, const void* buffer, std::size_t length, std::size_t& done) override {
    OVERLAPPED ov = At(offset);
    DWORD n = 0;
    done = 0;
    if (!::WriteFile(h_, buffer, static_cast<DWORD>(length), &n, &ov)) return static_cast<int>(::GetLastError());
    done = n;
    return 0;
  }

  int Size(std::uint64_t& size) override {
    LARGE_INTEGER li;
    if (!::GetFileSizeEx(h_, &li)) return static_cast<int>(::GetLastError());
    size = static_cast<std::uint64_t>(li.QuadPart);
    return 0;
  }

  int Flush() override { return ::FlushFileBuffers(h_) ? 0 : static_cast<int>(::GetLastError()); }

  int Truncate(std::uint64_t size) override {
    LARGE_INTEGER li;
    li.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFilePointerEx(h_, li, nullptr, FILE_BEGIN) || !::SetEndOfFile(h_))
      return static_cast<int>(::GetLastError());
    return 0;
  }

  // Windows byte-range locks belong to the handle (two handles of one
  // process exclude each other as two processes do) and are mandatory: while
  // a range is locked, other handles can neither read nor write it, which is
  // why the lock bytes lie above the data. LOCKFILE_FAIL_IMMEDIATELY makes a
  // request one attempt; a range held elsewhere fails with
  // ERROR_LOCK_VIOLATION.
  int Lock(std::uint64_t offset, std::uint64_t length) override {
    OVERLAPPED ov = At(offset);
    if (::LockFileEx(h_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, Lo(length), Hi(length), &ov)) return 0;
    DWORD e = ::GetLastError();
    return e == ERROR_LOCK_VIOLATION ? kDbfLockBusy : static_cast<int>(e);
  }

  int Unlock(std::uint64_t offset, std::uint64_t length) override {
    OVERLAPPED ov = At(offset);
    return ::UnlockFileEx(h_, 0, Lo(length), Hi(length), &ov) ? 0 : static_cast<int>(::GetLastError());
  }

  int Close() override {
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(h) ? 0 : static_cast<int>(::GetLastError());
  }

 private:
  static DWORD Lo(std::uint64_t v) { return static_cast<DWORD>(v & 0xFFFFFFFFu); }
  static DWORD Hi(std::uint64_t v) { return static_cast<DWORD>(v >> 32); }
  static OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED ov = {};
    ov.Offset = Lo(offset);
    ov.OffsetHigh = Hi(offset);
    return ov;
  }
  HANDLE h_;
};

class WinOs : public DbfOs {
 public:
  int Open(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) override {
    if (Kind(path) == DbfFileKind::Directory) return kDbfNotRegular;
    return OpenWith(path, OPEN_EXISTING, mode, out);
  }
  int Create(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) override {
    if (Kind(path) == DbfFileKind::Link) return kDbfLinkRefused;
    mode.writable = true;
    return OpenWith(path, CREATE_ALWAYS, mode, out);
  }
  int CreateNew(const std::string& path, std::unique_ptr<DbfOsFile>& out) override {
    // CREATE_NEW fails on any existing name, a reparse point included.
    return OpenWith(path, CREATE_NEW, DbfOpenMode{.writable = true, .shared = false}, out);
  }
  int Rename(const std::string& from, const std::string& to) override {
    return ::MoveFileW(WidePath(from).c_str(), WidePath(to).c_str()) ? 0 : static_cast<int>(::GetLastError());
  }
  int Replace(const std::string& from, const std::string& to) override {
    // Replaces a reparse point at `to` itself, never its target.
    constexpr DWORD kFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    return ::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), kFlags) ? 0
                                                                               : static_cast<int>(::GetLastError());
  }
  DbfFileKind Kind(const std::string& path) override {
    DWORD a = ::GetFileAttributesW(WidePath(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return DbfFileKind::Missing;
    if (a & FILE_ATTRIBUTE_REPARSE_POINT) return DbfFileKind::Link;
    if (a & FILE_ATTRIBUTE_DIRECTORY) return DbfFileKind::Directory;
    if (a & FILE_ATTRIBUTE_DEVICE) return DbfFileKind::Special;
    return DbfFileKind::Regular;
  }
  bool Exists(const std::string& path) override {
    DWORD a = ::GetFileAttributesW(WidePath(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
  }
  std::string CurrentDirectory() override {
    wchar_t buf[MAX_PATH];
    const DWORD n = ::GetCurrentDirectoryW(MAX_PATH, buf);
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
    std::string dir(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), dir.data(), length, nullptr, nullptr);
    if (dir.empty() || dir.back() != '\\') dir.push_back('\\');
    return dir;
  }

 private:
  // A name that opens as a device or a pipe (CON, NUL, a pipe's name) is no file.
  static int OpenWith(const std::string& path, DWORD disposition, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) {
    DWORD access = GENERIC_READ | (mode.writable ? GENERIC_WRITE : 0);
    DWORD share = mode.shared ? (FILE_SHARE_READ | FILE_SHARE_WRITE) : 0;
    HANDLE h =
        ::CreateFileW(WidePath(path).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return static_cast<int>(::GetLastError());
    if (::GetFileType(h) != FILE_TYPE_DISK) {
      ::CloseHandle(h);
      return kDbfNotRegular;
    }
    out = std::make_unique<WinFile>(h);
    return 0;
  }
};

#endif

DbfOs* g_current = nullptr;

bool IsNotFound(int error) {
#ifdef _WIN32
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
#else
  return error == ENOENT || error == ENOTDIR;
#endif
}

}  // namespace

bool DbfOsAccessRefused(int error) {
#ifdef _WIN32
  return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
#else
  return error == EACCES || error == EPERM || error == EROFS;
#endif
}

DbfOs& DbfOs::Native() {
#ifdef _WIN32
  static WinOs os;
#else
  static PosixOs os;
#endif
  return os;
}

DbfOs& DbfOs::Current() { return g_current ? *g_current : Native(); }

DbfOs* DbfOs::Install(DbfOs* os) {
  DbfOs* previous = &Current();
  g_current = os;
  return previous;
}

DbfOsCause DbfOsErrorCause(int error) {
  if (error == kDbfNotRegular) return DbfOsCause::NotRegular;
  if (error == kDbfLinkRefused) return DbfOsCause::Link;
  if (DbfOsAccessRefused(error)) return DbfOsCause::AccessRefused;
  if (IsNotFound(error)) return DbfOsCause::NotFound;
#ifdef _WIN32
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return DbfOsCause::NoSpace;
  if (error == ERROR_FILE_TOO_LARGE) return DbfOsCause::TooLarge;
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return DbfOsCause::NameTaken;
#else
  if (error == EEXIST) return DbfOsCause::NameTaken;
  if (error == ENOSPC || error == EDQUOT) return DbfOsCause::NoSpace;
  if (error == EFBIG) return DbfOsCause::TooLarge;
#endif
  return DbfOsCause::Other;
}

EDbfError DbfOsError(DbfOsOp op, int error, const std::string& fileName) {
  const char* pattern = dbf_msg::kAccessDenied;
  switch (op) {
    case DbfOsOp::Open: pattern = IsNotFound(error) ? dbf_msg::kFileNotFound : dbf_msg::kAccessDenied; break;
    case DbfOsOp::Create: pattern = dbf_msg::kCreateError; break;
    case DbfOsOp::Read: pattern = dbf_msg::kReadError; break;
    case DbfOsOp::Write: pattern = dbf_msg::kWriteError; break;
    case DbfOsOp::Size: pattern = dbf_msg::kSizeError; break;
    case DbfOsOp::Flush: pattern = dbf_msg::kFlushError; break;
    case DbfOsOp::Lock: pattern = dbf_msg::kAccessDenied; break;
    case DbfOsOp::Unlock: pattern = dbf_msg::kUnlockError; break;
    case DbfOsOp::Close: pattern = dbf_msg::kCloseError; break;
    case DbfOsOp::Rename: pattern = dbf_msg::kRenameError; break;
    case DbfOsOp::Truncate: pattern = dbf_msg::kTruncateError; break;
  }
  if (error == kDbfNotRegular) pattern = dbf_msg::kNotRegularFile;
  if (error == kDbfLinkRefused) pattern = dbf_msg::kLinkRefused;
  return EDbfError(DbfMessage(pattern, {fileName}));
}
