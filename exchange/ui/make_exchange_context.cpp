/*
 * Builds the context by position from the command context's folders, window settings and services;
 * ctx.clock is dereferenced here, so it must be set before the call.
 */
#include "exchange/ui/make_exchange_context.h"

#include "exchange/export_file.h"

namespace exchange {

ExchangeContext MakeExchangeContext(const core::CommandContext& ctx, widgets::Messages& messages) {
  return {Utf8Path(ctx.folders.toBankDir),
          ctx.window.ExportCodePage(),
          ctx.info,
          messages,
          *ctx.clock,
          ctx.putOnClipboard,
          ctx.window.ExportFileFormat(),
          ctx.window.ExportXmlEncoding(),
          Utf8Path(ctx.folders.programDir)};
}

}  // namespace exchange
