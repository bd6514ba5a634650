/*
 * Fails a chosen system call on purpose, so that a test can drive the engine's error paths.
 * DbfFaultOs wraps each file it opens or creates in a FaultFile that refers back to it, so calls
 * on the files and on the DbfFaultOs itself meet in one Check and share one count. A nonzero
 * result of Check is returned in place of the real call; Close alone still reaches the wrapped
 * file. The reference is not owning, so the DbfFaultOs must outlive its files.
 */
#include "engine/dbf_os_fault.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace {

#ifdef _WIN32
constexpr int kWriteRefused = ERROR_ACCESS_DENIED;
constexpr int kDiskFull = ERROR_DISK_FULL;
#else
constexpr int kWriteRefused = EACCES;
constexpr int kDiskFull = ENOSPC;
#endif

}  // namespace

int DbfDiskFullError() { return kDiskFull; }

namespace {

// Passes every call to the wrapped file unless the owning DbfFaultOs injects an error.
class FaultFile : public DbfOsFile {
 public:
  FaultFile(DbfFaultOs& os, std::unique_ptr<DbfOsFile> inner) : os_(os), inner_(std::move(inner)) {}

  int Read(std::uint64_t offset, void* buffer, std::size_t length, std::size_t& done) override {
    // Set before the check, because an injected error returns without the wrapped file ever
    // setting the count.
    done = 0;
    if (int e = os_.Check(DbfOsOp::Read)) return e;
    return inner_->Read(offset, buffer, length, done);
  }
  int Write(std::uint64_t offset, const void* buffer, std::size_t length, std::size_t& done) override {
    done = 0;
    if (int e = os_.Check(DbfOsOp::Write)) return e;
    return inner_->Write(offset, buffer, length, done);
  }
  int Size(std::uint64_t& size) override {
    if (int e = os_.Check(DbfOsOp::Size)) return e;
    return inner_->Size(size);
  }
  int Flush() override {
    if (int e = os_.Check(DbfOsOp::Flush)) return e;
    return inner_->Flush();
  }
  int Truncate(std::uint64_t size) override {
    if (int e = os_.Check(DbfOsOp::Truncate)) return e;
    return inner_->Truncate(size);
  }
  int Lock(std::uint64_t offset, std::uint64_t length) override {
    if (int e = os_.Check(DbfOsOp::Lock)) return e;
    return inner_->Lock(offset, length);
  }
  int Unlock(std::uint64_t offset, std::uint64_t length) override {
    if (int e = os_.Check(DbfOsOp::Unlock)) return e;
    return inner_->Unlock(offset, length);
  }
  int Close() override {
    int injected = os_.Check(DbfOsOp::Close);
    int rc = inner_->Close();  // the handle is gone either way
    // An injected error wins over the real result, so the caller sees the armed code.
    return injected ? injected : rc;
  }

 private:
  DbfFaultOs& os_;
  std::unique_ptr<DbfOsFile> inner_;
};

}  // namespace

void DbfFaultOs::Arm(std::initializer_list<DbfOsOp> kinds, int nth, int error) {
  kinds_ = kinds;
  nth_ = nth;
  error_ = error;
  calls_ = 0;
  fired_ = false;
}

// With Arm({Write, Flush}, 2, e), a Write counts 1 and passes, a Read is not counted, and a Flush
// counts 2 and gets e. The test is for equality, so a third call passes again while Calls() goes
// on rising.
int DbfFaultOs::Check(DbfOsOp op) {
  if (nth_ <= 0 || kinds_.count(op) == 0) return 0;
  if (++calls_ != nth_) return 0;
  fired_ = true;
  firedOp_ = op;
  return error_;
}

int DbfFaultOs::Open(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) {
  // Stays ahead of Check, which would count the refused call.
  if (refuseWrites_ && mode.writable) return kWriteRefused;
  if (int e = Check(DbfOsOp::Open)) return e;
  std::unique_ptr<DbfOsFile> inner;
  int rc = inner_.Open(path, mode, inner);
  // out is assigned on success only; a failed open leaves the caller's pointer as it was.
  if (rc == 0) out = std::make_unique<FaultFile>(*this, std::move(inner));
  return rc;
}

int DbfFaultOs::Create(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) {
  if (refuseWrites_) return kWriteRefused;
  if (int e = Check(DbfOsOp::Create)) return e;
  std::unique_ptr<DbfOsFile> inner;
  int rc = inner_.Create(path, mode, inner);
  if (rc == 0) out = std::make_unique<FaultFile>(*this, std::move(inner));
  return rc;
}

int DbfFaultOs::CreateNew(const std::string& path, std::unique_ptr<DbfOsFile>& out) {
  if (refuseWrites_) return kWriteRefused;
  if (int e = Check(DbfOsOp::Create)) return e;
  std::unique_ptr<DbfOsFile> inner;
  int rc = inner_.CreateNew(path, inner);
  if (rc == 0) out = std::make_unique<FaultFile>(*this, std::move(inner));
  return rc;
}

int DbfFaultOs::Replace(const std::string& from, const std::string& to) {
  // An injected failure returns before either name is touched, so the target keeps its old
  // content.
  if (int e = Check(DbfOsOp::Rename)) return e;
  return inner_.Replace(from, to);
}

int DbfFaultOs::Rename(const std::string& from, const std::string& to) {
  if (int e = Check(DbfOsOp::Rename)) return e;
  return inner_.Rename(from, to);
}
