// check-register --org NUMBER --register ID: the check of a register before
// its crediting file goes to the bank (registers/register_check.h), as the
// journal's "Проверить реестр" runs it.
#pragma once

#include <ostream>

#include "core/info_log.h"
#include "core/main_data.h"

namespace cli {

// The check of main.VD_HEAD's current register: each finding on a line of
// out, then the summary as an information line. kExitOk when nothing was
// found, kExitFindings otherwise.
// REQUIRES: main.VD_HEAD stands on the register.
int RunCheckRegister(core::MainData& main, std::ostream& out, core::InfoSink& info);

}  // namespace cli
