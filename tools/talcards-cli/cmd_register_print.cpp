#include "tools/talcards-cli/cmd_register_print.h"

#include <filesystem>

#include "core/catalog/table_catalog.h"
#include "registers/print/printout_layout.h"
#include "registers/print/printout_pdf.h"
#include "registers/print/stored_printout.h"
#include "tools/common/printable_text.h"

namespace cli {

namespace {

// A PDF file can be made at path: its folder is there and the name is not a
// folder's.
bool CanBeWritten(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
  return !ec && std::filesystem::is_directory(folder, ec) && !std::filesystem::is_directory(path, ec);
}

}  // namespace

int RunPrintRegister(core::MainData& main, const exchange::Organization& org, const CliOptions& options,
                     const std::function<void()>& prepareDrawing, core::InfoSink& info, std::ostream& err) {
  if (!CanBeWritten(options.pdf)) {
    err << "Не удалось записать файл " << tools::PrintableText(options.pdf) << '\n';
    return kExitError;
  }
  if (prepareDrawing) prepareDrawing();
  const registers::RegisterPrintout printout = registers::StoredPrintout(main.Dm(), main.VD_HEAD, org.number, org.name);
  registers::WriteRegisterPdf(options.pdf, printout);
  const std::size_t pages = registers::printout::Paginate(static_cast<int>(printout.rows.size())).size();
  info.AddInfoLine("Печать реестра № " + main.VD_HEAD.FieldByName(tables::col::kINumber).AsString() + " от " +
                   printout.date.ToText() + " в файл " + std::filesystem::absolute(options.pdf).string() + ": строк " +
                   std::to_string(printout.rows.size()) + ", страниц " + std::to_string(pages));
  return kExitOk;
}

}  // namespace cli
