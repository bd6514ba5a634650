// Writing a register — its header and its rows — into the working register
// files, safe against other copies of the program doing the same.
//
// A register's header ID is the largest ID of the header table + 1, its
// number the largest number of its organization and day + 1, and its rows
// are numbered from the largest row ID + 1. Each of these is found by a scan
// followed by appends, so a save holds the allocation lock (core/allocation_lock.h)
// from the first scan to the last append; another copy that saves meanwhile
// waits for it. The tables are written through the data module's unfiltered
// components; views of the window see the new records after their refresh.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/allocation_lock.h"
#include "core/dm_tables.h"
#include "framework/data/date.h"

namespace registers {

using core::AllocationBusy;
using core::AllocationLock;
using core::kAllocationBusyMessage;
using core::kAllocationLockWait;

// What the register editor gives for the header (texts UTF-8).
struct HeaderInput {
  data::Date date{};
  std::string comment{};  // purpose of payment
  std::string kvd{};      // the КВД code, "" or one digit
  std::string citizen{};  // the residence code, "Р" or "Н"
  bool keepKvd = false;   // RewriteRegister then leaves the stored KVD as it is
};

// One row of the editor (texts UTF-8); an empty amount is stored as 0.
struct RowInput {
  std::string lastName = {}, firstName = {}, secondName = {}, ncard = {};
  std::optional<double> summa = {}, vzs = {};
};

struct SavedRegister {
  std::int32_t id = 0;      // the header's ID
  std::int32_t number = 0;  // its INUMBER within the organization and day
};

// The header's count and sum of rows: the number of rows and their SUMMA
// total, an empty amount counting as 0.
double RowsSum(const std::vector<RowInput>& rows);

class RegisterStore {
 public:
  // REQUIRES: dm is bound to the program folder and points at the working
  // register files; it outlives the store.
  explicit RegisterStore(core::DmTables& dm, std::chrono::milliseconds lockWait = kAllocationLockWait);

  // Saves a new register of organization org: a header with the next ID and
  // the next number of org and input.date, PRSN_COUNT and SUMMA of rows and an
  // empty DDATE_EXP, then rows under that ID with the next row IDs, in the
  // given order. Throws AllocationBusy (nothing written) when the lock cannot
  // be had; an engine error part-way leaves what was written so far.
  SavedRegister CreateRegister(std::string_view org, const HeaderInput& input, const std::vector<RowInput>& rows);

  // Saves an edited register: its header's DDATE, PRSN_COUNT, SUMMA,
  // CITIZEN, COMMENT and KVD (unless input.keepKvd) are rewritten (ID,
  // INUMBER, NUM_REESTR and DDATE_EXP stay), its stored rows are replaced by
  // rows with new row IDs.
  // Throws AllocationBusy as above; data::DatabaseError ("Record not found")
  // when no header has that ID.
  void RewriteRegister(std::int32_t id, const HeaderInput& input, const std::vector<RowInput>& rows);

 private:
  AllocationLock Lock() const;
  void AppendRows(std::int32_t id, const std::vector<RowInput>& rows);

  core::DmTables& dm_;
  std::chrono::milliseconds lockWait_;
};

}  // namespace registers
