#include "exchange/export_file.h"

#include "core/date_text.h"
#include "core/recode.h"
#include "exchange/exchange_layout.h"
#include "exchange/org_number.h"
#include "framework/data/cp1251.h"

namespace exchange {

std::chrono::year_month_day Today(const core::Clock& clock) {
  core::LocalDateTime now = clock.Now();
  return std::chrono::year_month_day(std::chrono::year(now.year),
                                     std::chrono::month(now.month),
                                     std::chrono::day(now.day));
}

std::filesystem::path ExportPath(const std::filesystem::path& toBankDir,
                                 const std::string& orgNumber,
                                 std::chrono::year_month_day day,
                                 std::optional<int> registerNumber) {
  if (auto problem = OrgNumberProblem(orgNumber))
    throw ExchangeError(*problem + " Файл не выгружен.");
  std::string name = orgNumber + "_" + core::DateToCompactText(day);
  if (registerNumber) name += "_" + std::to_string(*registerNumber);
  return toBankDir / Utf8Path(name + ".txt");
}

std::string CodePageLine(core::CodePage codePage) {
  return codePage == core::CodePage::Dos ? "Установлена кодировка: DOS"
                                         : "Установлена кодировка: WINDOWS";
}

ExportWriter::ExportWriter(const std::filesystem::path& path)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_) Fail();
}

void ExportWriter::Line(const std::string& utf8) {
  out_ << cp1251::FromUtf8(utf8) << kCrLf;
  if (!out_) Fail();
}

void ExportWriter::Close() {
  out_.close();
  if (!out_) Fail();
}

void ExportWriter::Fail() const {
  throw ExchangeError("Не удалось записать файл " + PathText(path_));
}

void WriteExportFile(const std::filesystem::path& path,
                     const std::vector<std::string>& lines) {
  ExportWriter file(path);
  for (const std::string& line : lines) file.Line(line);
  file.Close();
}

void FinishExport(const std::filesystem::path& path, const ExchangeContext& ctx) {
  if (ctx.copyToClipboard) ctx.copyToClipboard(path);
  core::RecodeFileForDos(path, ctx.codePage);
  if (ctx.copyToClipboard) ctx.info.AddInfoLine("Реестр скопирован в буфер обмена.");
}

}  // namespace exchange
