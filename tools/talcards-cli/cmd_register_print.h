// print-register --org NUMBER --register ID --pdf FILE: the printout of a
// register of the journal as a PDF file, drawn by the same code as the
// editor's "Печать" (registers/print/), with the rows in the order the
// editor shows them on opening (by family name).
#pragma once

#include "core/info_log.h"
#include "core/main_data.h"
#include "exchange/exchange_data.h"
#include "tools/talcards-cli/cli_options.h"

namespace cli {

// Writes the PDF of main.VD_HEAD's current register into options.pdf and
// says so in one information line; kExitOk.
// REQUIRES: a QGuiApplication exists; main.VD_HEAD stands on the register.
// Throws registers::PrintoutFileError when the file cannot be written.
int RunPrintRegister(core::MainData& main, const exchange::Organization& org, const CliOptions& options,
                     core::InfoSink& info);

}  // namespace cli
