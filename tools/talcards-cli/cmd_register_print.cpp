/*
 * Builds the printout of the current register once, writes it as a PDF and then reports its size
 * and the file's full path.
 */
#include "tools/talcards-cli/cmd_register_print.h"

#include <filesystem>

#include "core/catalog/table_catalog.h"
#include "registers/print/printout_layout.h"
#include "registers/print/printout_pdf.h"
#include "registers/print/stored_printout.h"

namespace cli {

int RunPrintRegister(core::MainData& main, const exchange::Organization& org, const CliOptions& options,
                     core::InfoSink& info) {
  const registers::RegisterPrintout printout = registers::StoredPrintout(main.Dm(), main.VD_HEAD, org.number, org.name);
  registers::WriteRegisterPdf(options.pdf, printout);
  // The page count is worked out from the number of rows, not read from the PDF. This comes after
  // the write, so an exception there leaves no information line.
  const std::size_t pages = registers::printout::Paginate(static_cast<int>(printout.rows.size())).size();
  info.AddInfoLine("Печать реестра № " + main.VD_HEAD.FieldByName(tables::col::kINumber).AsString() + " от " +
                   printout.date.ToText() + " в файл " + std::filesystem::absolute(options.pdf).string() +
                   ": строк " +
                   std::to_string(printout.rows.size()) + ", страниц " + std::to_string(pages));
  return kExitOk;
}

}  // namespace cli
