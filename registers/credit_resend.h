// "Новый реестр из незачисленных": a new register of the same organization,
// residence, КВД and purpose as a register the bank confirmed, holding
// exactly its rows the bank did not credit (credit_status.h), with their
// names, accounts and amounts, dated today, for sending again once the
// accounts are mended. Saved by the register store as the editor saves one.
#pragma once

#include <cstdint>
#include <optional>

#include "core/dm_tables.h"
#include "framework/data/date.h"
#include "registers/register_store.h"

namespace registers {

inline constexpr const char* kNothingToResend = "В реестре нет строк, которые банк не зачислил.";

// The new register; nullopt (nothing written) when no row of register id
// was refused by the bank. Throws AllocationBusy and RegisterWriteFailed as
// the store does (nothing written then), and
// data::DatabaseError when no header has that ID.
// REQUIRES: dm points at the working register files.
std::optional<SavedRegister> CreateResendRegister(core::DmTables& dm, std::int32_t id, data::Date today);

}  // namespace registers
