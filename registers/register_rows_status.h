// A register's rows with the bank's result of each (credit_status.h): a
// stored result belongs to the row whose ID it names, else (the register
// saved again since, its rows renumbered) to the first row with its account.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dm_tables.h"
#include "registers/credit_status.h"
#include "registers/register_store.h"

namespace registers {

struct RowWithStatus {
  RowInput row;
  std::int32_t rowId = 0;
  std::optional<RowStatus> status;  // none before a confirmation
};

struct RowsWithStatus {
  std::vector<RowWithStatus> rows;   // in table order
  std::vector<RowStatus> unmatched;  // results no row of the register takes
};

// Pairs rows (with their IDs) and the results of their register.
RowsWithStatus PairRowsWithStatus(std::vector<RowInput> rows, const std::vector<std::int32_t>& rowIds,
                                  const std::vector<RowStatus>& results);

// The stored rows of register id with their results.
// REQUIRES: dm points at the working register files.
RowsWithStatus LoadRowsWithStatus(core::DmTables& dm, std::int32_t id);

}  // namespace registers
