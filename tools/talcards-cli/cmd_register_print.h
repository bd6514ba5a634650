// print-register --org NUMBER --register ID --pdf FILE: the printout of a
// register of the journal as a PDF file, drawn by the same code as the
// editor's "Печать" (registers/print/), with the rows in the order the
// editor shows them on opening (by family name).
#pragma once

#include <functional>
#include <ostream>

#include "core/info_log.h"
#include "core/main_data.h"
#include "exchange/exchange_data.h"
#include "tools/talcards-cli/cli_options.h"

namespace cli {

// Writes the PDF of main.VD_HEAD's current register into options.pdf and
// says so in one information line; kExitOk. A file name in a folder that is
// not there, or a folder's name, is refused on err (kExitError) before
// prepareDrawing runs, and nothing is made.
// REQUIRES: main.VD_HEAD stands on the register; prepareDrawing (when not
// empty) leaves a QGuiApplication, or one exists already.
// Throws registers::PrintoutFileError when the file cannot be written.
int RunPrintRegister(core::MainData& main, const exchange::Organization& org, const CliOptions& options,
                     const std::function<void()>& prepareDrawing, core::InfoSink& info, std::ostream& err);

}  // namespace cli
