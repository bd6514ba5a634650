// The cross-process guard of the register files.
//
// A new register takes the next header ID, the next number of its
// organization and day and a run of row IDs, each found by scanning its table
// and then appended. Two copies of the program doing that at the same moment
// would hand out the same values, so the scan and every append of one save
// happen while this lock is held. The one-time filling of the empty working
// register files at start is a scan followed by appends as well and holds the
// same lock, so that two copies starting together do not both fill them.
//
// The lock is one byte at kAllocationLockOffset of the header file, taken
// through a handle of its own (not the table's), so closing and reopening the
// table components inside the guarded section leaves it in place. The offset
// lies above every byte the table lock protocols use (the highest, DB4Lock's
// table lock, ends at 0xF0000000) and above the byte the engine's OS layer
// locks for the open mode of every handle (kDbfModeGuardOffset), so the guard
// never meets a record, append, table or open-mode lock. The engine's locks
// are open-file-description locks: a second guard in the same process is
// excluded just like one in another process.
//
// A busy byte is retried every few milliseconds up to a bounded wait; then
// the guarded step fails with AllocationBusy and nothing has been written.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/dbf_os.h"

namespace core {

inline constexpr std::uint64_t kAllocationLockOffset = 0x2'0000'0000;
static_assert(kAllocationLockOffset > kDbfModeGuardOffset);
inline constexpr std::chrono::milliseconds kAllocationLockWait{5000};
// The filling copies whole earlier files, so the start waits longer.
inline constexpr std::chrono::milliseconds kFillingLockWait{60000};

// The messages of a lock that could not be had in time: while saving a
// register, and while filling the working files at start.
inline constexpr const char* kAllocationBusyMessage =
    "Не удалось сохранить реестр: журнал реестров сейчас записывает другая копия программы. "
    "Повторите сохранение через несколько секунд.";
inline constexpr const char* kFillingBusyMessage =
    "Не удалось открыть журнал реестров: его сейчас заполняет другая копия программы. "
    "Запустите программу ещё раз через несколько секунд.";

class AllocationBusy : public std::runtime_error {
 public:
  explicit AllocationBusy(const char* message = kAllocationBusyMessage) : std::runtime_error(message) {}
};

class AllocationLock {
 public:
  // Opens headerPath read-write, shared, and takes the guard byte, waiting
  // at most wait. Throws AllocationBusy(busyMessage) when the byte stays
  // held, the engine's EDbfError when the file cannot be opened or locked.
  explicit AllocationLock(const std::string& headerPath,
                          std::chrono::milliseconds wait = kAllocationLockWait,
                          const char* busyMessage = kAllocationBusyMessage);
  AllocationLock(const AllocationLock&) = delete;
  AllocationLock& operator=(const AllocationLock&) = delete;
  // Releases the byte and closes the handle.
  ~AllocationLock();

 private:
  std::string path_;
  std::unique_ptr<DbfOsFile> file_;
};

}  // namespace core
