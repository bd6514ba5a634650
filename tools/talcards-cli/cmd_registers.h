// registers --org NUMBER: the organization's journal, one line per register;
// register-status --org NUMBER --register ID: the bank's result of each row.
#pragma once

#include <ostream>

#include "core/main_data.h"

namespace cli {

// Each register of main.VD_HEAD (the current organization's journal), tab
// separated: ID, number, date, residence, count, total, export stamp, state.
int RunRegisters(core::MainData& main, std::ostream& out);

// The rows of main.VD_HEAD's current register, tab separated: account, the
// three names, amount, result, the bank's text; then the confirmed rows no
// register row matched. REQUIRES: main.VD_HEAD stands on the register.
int RunRegisterStatus(core::MainData& main, std::ostream& out);

}  // namespace cli
