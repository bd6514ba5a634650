// The exchange context of a window command, built in one place from the
// command context: TO_BANK and the program folder, the code page, format and
// XML encoding of the settings menu, the information window, the clock and
// the clipboard.
#pragma once

#include "core/command_context.h"
#include "exchange/exchange_context.h"

namespace exchange {

// REQUIRES: ctx and messages outlive the context.
ExchangeContext MakeExchangeContext(const core::CommandContext& ctx, widgets::Messages& messages);

}  // namespace exchange
