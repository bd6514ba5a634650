// The file an export writes into TO_BANK: its name, its writing in code
// page 1251 with CR LF line ends, and the steps after writing (clipboard,
// then the conversion to 866).
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_context.h"
#include "framework/data/utf8_path.h"

namespace exchange {

// Today's date on the context's clock.
std::chrono::year_month_day Today(const core::Clock& clock);

// toBankDir / (orgNumber + "_" + yyyymmdd [+ "_" + registerNumber] + ".txt").
// Throws ExchangeError (and builds nothing) when the number cannot be part
// of a file name inside TO_BANK.
std::filesystem::path ExportPath(const std::filesystem::path& toBankDir,
                                 const std::string& orgNumber,
                                 std::chrono::year_month_day day,
                                 std::optional<int> registerNumber = std::nullopt);

// A path as UTF-8 text (for messages and log lines), and back.
using data::PathText;
using data::Utf8Path;

// "Установлена кодировка: DOS" or "... WINDOWS".
std::string CodePageLine(core::CodePage codePage);

// A file being written: UTF-8 lines go out in 1251, each followed by CR LF.
// Every failure throws ExchangeError naming the file.
class ExportWriter {
 public:
  // Creates the file, replacing an old one.
  explicit ExportWriter(const std::filesystem::path& path);
  void Line(const std::string& utf8);
  // Writes everything out and closes the file.
  void Close();

 private:
  [[noreturn]] void Fail() const;

  std::filesystem::path path_;
  std::ofstream out_;
};

// The whole file at once through an ExportWriter.
void WriteExportFile(const std::filesystem::path& path,
                     const std::vector<std::string>& lines);

// After a file is written: its text to the clipboard (when there is one,
// logging "Реестр скопирован в буфер обмена."), and the file converted to
// 866 when DOS is chosen.
void FinishExport(const std::filesystem::path& path, const ExchangeContext& ctx);

}  // namespace exchange
