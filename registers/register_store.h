// Every write of registers — a new register, a rewritten one, a deleted one —
// into the working register files, safe against other copies of the program
// doing the same and against a failure part-way.
//
// A register's header ID is the largest ID of the header table + 1, its
// number the largest number of its organization and day + 1, and its rows
// are numbered from the largest row ID + 1. Each of these is found by a scan
// followed by appends, so a save holds the allocation lock (core/allocation_lock.h)
// from the first scan to the last append; another copy that saves meanwhile
// waits for it. A delete holds it too, so that it never interleaves with a
// rewrite of the same register in another copy.
//
// Each write is all or nothing: before it begins, the bytes it may overwrite
// are noted (core/table_undo.h); a write that fails (a full disk, a file
// that cannot be read) is taken back, so the stored registers are byte for
// byte what they were, and one whose process died is taken back at the next
// start of any copy, or before the next write of any copy, under the same
// lock. The tables are written through the data module's unfiltered
// components; after a save VD_HEAD is open on the saved header and
// VD_DATABASE closed, after a delete both are closed. Views of the window see
// the new records after their refresh.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/allocation_lock.h"
#include "core/dm_tables.h"
#include "core/table_undo.h"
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

// A write that did not happen. The stored registers are as they were before
// it (when even taking it back failed, they are put back at the next start:
// the text says so). what() is the Russian message naming the cause.
class RegisterWriteFailed : public std::runtime_error {
 public:
  explicit RegisterWriteFailed(const std::string& message) : std::runtime_error(message) {}
};

class RegisterStore {
 public:
  // REQUIRES: dm is bound to the program folder and points at the working
  // register files; it outlives the store.
  explicit RegisterStore(core::DmTables& dm, std::chrono::milliseconds lockWait = kAllocationLockWait);

  // Saves a new register of organization org, header and rows at once: a
  // header with the next ID and the next number of org and input.date,
  // PRSN_COUNT and SUMMA of rows and an empty DDATE_EXP, then rows under
  // that ID with the next row IDs, in the given order.
  // Throws AllocationBusy (nothing written) when the lock cannot be had,
  // RegisterWriteFailed when the write failed.
  SavedRegister CreateRegister(std::string_view org, const HeaderInput& input, const std::vector<RowInput>& rows);

  // Saves an edited register: its header's DDATE, PRSN_COUNT, SUMMA,
  // CITIZEN, COMMENT and KVD (unless input.keepKvd) are rewritten (ID,
  // INUMBER, NUM_REESTR and DDATE_EXP stay), its stored rows are replaced by
  // rows with new row IDs.
  // Throws as CreateRegister; RegisterWriteFailed also when no header has
  // that ID (another copy deleted it).
  void RewriteRegister(std::int32_t id, const HeaderInput& input, const std::vector<RowInput>& rows);

  // Deletes register id: its rows, then its header. Throws as RewriteRegister.
  void DeleteRegister(std::int32_t id);

  // The largest ID of the header table (0 when empty), read afresh.
  std::int32_t MaxHeaderId();
  // The largest ID of the whole row table (0 when empty), read afresh.
  std::int32_t MaxRowId();
  // The largest INUMBER among headers whose NUM_REESTR is org exactly (UTF-8,
  // case-sensitive, trailing blanks ignored) and whose DDATE is date; 0 when
  // none. Read afresh.
  std::int32_t MaxRegisterNumber(std::string_view org, data::Date date);

 private:
  // The allocation lock, with an interrupted write of another copy taken
  // back; a failure becomes a RegisterWriteFailed of failure.
  std::unique_ptr<AllocationLock> Lock(const char* failure) const;
  // Makes header id the current record of VD_HEAD; its record number.
  std::int32_t FindHeader(std::int32_t id, const char* failure);
  // Opens VD_DATABASE on the rows of register id; their record numbers.
  std::vector<std::int32_t> OpenRows(std::int32_t id);
  // Leaves VD_HEAD open on header id, as callers of a save find it.
  void OpenOn(std::int32_t id);
  // Runs read, a step before the first write; its failure becomes a
  // RegisterWriteFailed of failure (nothing written).
  template <class Read>
  auto BeforeWriting(const char* failure, Read read);
  // Runs change as one write that either completes or is taken back.
  template <class Change>
  void WriteAtOnce(const char* failure, const std::vector<core::TouchedTable>& touched, Change change);
  void DeleteOpenRows();
  void AppendRows(std::int32_t id, const std::vector<RowInput>& rows);

  core::DmTables& dm_;
  std::chrono::milliseconds lockWait_;
};

}  // namespace registers
