/*
 * Copies the rows the bank refused from a saved register into a new one. The rows are picked
 * before the header is read, so a register without refused rows returns early, with no header
 * lookup and nothing written.
 */
#include "registers/credit_resend.h"

#include "core/catalog/table_catalog.h"
#include "framework/data/errors.h"
#include "registers/register_rows_status.h"

namespace registers {

namespace col = tables::col;

std::optional<SavedRegister> CreateResendRegister(core::DmTables& dm, std::int32_t id, data::Date today) {
  std::vector<RowInput> rows;
  // A row without a status is left out too: having no answer from the bank is not a refusal.
  for (RowWithStatus& r : LoadRowsWithStatus(dm, id).rows)
    if (r.status && r.status->result != CreditResult::Credited) rows.push_back(std::move(r.row));
  if (rows.empty()) return std::nullopt;

  TDbfDataSet& head = dm.VD_HEAD;
  head.Close();
  head.Open();
  if (head.IsEmpty() || !head.Locate(col::kId, data::Value(id))) data::Raise(data::msg::kRecordNotFound);
  HeaderInput input{today, head.FieldByName(col::kComment).AsString(), head.FieldByName(col::kKvd).AsString(),
                    head.FieldByName(col::kCitizen).AsString()};
  // An owning copy, so the key does not depend on head's current record while the store works on
  // the same dm.
  const std::string org(core::OrganizationKey(head.FieldByName(col::kNumReestr).AsString()));
  return RegisterStore(dm).CreateRegister(org, input, rows);
}

}  // namespace registers
