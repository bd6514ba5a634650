/*
 * Polls for the guard byte through a handle of its own until the lock is granted, fails outright
 * or runs out of time; the destructor gives both back.
 */
#include "core/allocation_lock.h"

#include <thread>

#include "engine/dbf_os.h"

namespace core {

namespace {
constexpr std::chrono::milliseconds kRetryPause{10};
}

AllocationLock::AllocationLock(const std::string& headerPath, std::chrono::milliseconds wait,
                               const char* busyMessage)
    : path_(headerPath) {
  int rc = DbfOs::Current().Open(path_, DbfOpenMode{.writable = true, .shared = true}, file_);
  if (rc != 0) throw DbfOsError(DbfOsOp::Open, rc, path_);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    rc = file_->Lock(kAllocationLockOffset, 1);
    if (rc == 0) return;
    // Only a busy byte is retried. The clock is read after an attempt, so a wait of zero still
    // tries once. The handle is closed here because a throwing constructor never reaches the
    // destructor.
    if (rc != kDbfLockBusy || std::chrono::steady_clock::now() >= deadline) {
      file_->Close();
      if (rc == kDbfLockBusy) throw AllocationBusy(busyMessage);
      throw DbfOsError(DbfOsOp::Lock, rc, path_);
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

AllocationLock::~AllocationLock() {
  file_->Unlock(kAllocationLockOffset, 1);
  file_->Close();
}

}  // namespace core
