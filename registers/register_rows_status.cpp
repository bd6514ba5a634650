/*
 * Pairs bank results with rows in two passes: by row ID first, then by account for the results
 * left over. A row takes one result at most, and what finds no row is returned as unmatched.
 */
#include "registers/register_rows_status.h"

#include "framework/data/trim.h"
#include "registers/register_rows.h"

namespace registers {

RowsWithStatus PairRowsWithStatus(std::vector<RowInput> rows, const std::vector<std::int32_t>& rowIds,
                                  const std::vector<RowStatus>& results) {
  RowsWithStatus out;
  // A row without an ID gets 0, which the first pass does not match.
  for (std::size_t i = 0; i < rows.size(); ++i)
    out.rows.push_back({std::move(rows[i]), i < rowIds.size() ? rowIds[i] : 0, std::nullopt});
  std::vector<const RowStatus*> left;
  for (const RowStatus& r : results) {
    bool placed = false;
    for (RowWithStatus& row : out.rows)
      if (!row.status && r.rowId != 0 && row.rowId == r.rowId) {
        row.status = r;
        placed = true;
        break;
      }
    if (!placed) left.push_back(&r);
  }
  // Runs after all ID matches, so that an account match cannot occupy a row another result names
  // by ID.
  for (const RowStatus* r : left) {
    bool placed = false;
    for (RowWithStatus& row : out.rows)
      if (!row.status && !r->account.empty() && data::Trim(row.row.ncard) == data::Trim(r->account)) {
        row.status = *r;
        placed = true;
        break;
      }
    if (!placed) out.unmatched.push_back(*r);
  }
  return out;
}

RowsWithStatus LoadRowsWithStatus(core::DmTables& dm, std::int32_t id) {
  std::vector<std::int32_t> ids;
  std::vector<RowInput> rows = LoadRegisterRows(dm, id, &ids);
  return PairRowsWithStatus(std::move(rows), ids, CreditStatusTable(dm.ProgramDir()).ForRegister(id));
}

}  // namespace registers
