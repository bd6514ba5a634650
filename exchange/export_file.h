// The file an export writes into TO_BANK: its name, its writing in code
// page 1251 with CR LF line ends, and the steps after writing (clipboard,
// then the conversion to 866). The file is written beside its name and put
// in place only when all of it is written and converted (core::ReplacingFile):
// an export that fails leaves what TO_BANK held before, an earlier file of
// the same day included, and never writes through a link planted there.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/temp_files.h"
#include "exchange/exchange_context.h"
#include "framework/data/utf8_path.h"

namespace exchange {

// Today's date on the context's clock.
std::chrono::year_month_day Today(const core::Clock& clock);

// toBankDir / (orgNumber + "_" + yyyymmdd [+ "_" + registerNumber] + ".txt").
// Throws ExchangeError (and builds nothing) when the number cannot be part
// of a file name inside TO_BANK.
std::filesystem::path ExportPath(const std::filesystem::path& toBankDir, const std::string& orgNumber,
                                 std::chrono::year_month_day day, std::optional<int> registerNumber = std::nullopt);

// A path as UTF-8 text (for messages and log lines), and back.
using data::PathText;
using data::Utf8Path;

// "Установлена кодировка: DOS" or "... WINDOWS".
std::string CodePageLine(core::CodePage codePage);

// A file being written: UTF-8 lines go out in 1251, each followed by CR LF.
// The file takes its name's place in FinishExport; until then the name keeps
// what it held. Every failure throws ExchangeError naming the file and the
// cause ("Не удалось записать файл …: на диске нет места").
class ExportWriter {
 public:
  // Starts the file; refuses a name that is a link, a folder or a special file.
  explicit ExportWriter(const std::filesystem::path& path);
  void Line(const std::string& utf8);
  // Writes everything out: the file is complete, not yet in place.
  void Close();

 private:
  friend void FinishExport(ExportWriter& file, const ExchangeContext& ctx);

  core::ReplacingFile file_;
};

// After a file is written: its text to the clipboard (when there is one,
// logging "Реестр скопирован в буфер обмена."), the file converted to 866
// when DOS is chosen, then put in place. Throws ExchangeError; the name then
// keeps what it held.
void FinishExport(ExportWriter& file, const ExchangeContext& ctx);

}  // namespace exchange
