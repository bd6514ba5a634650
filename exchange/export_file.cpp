/*
 * Names, writes and puts in place the text files that exports produce. An ExportWriter is opened
 * on a path, takes its lines one by one and is then handed to FinishExport, which closes it, works
 * on the still separate new file and commits that last. Failures of the file layer met while
 * writing are rethrown as ExchangeError.
 */
#include "exchange/export_file.h"

#include "core/date_text.h"
#include "core/org_number.h"
#include "core/recode.h"
#include "exchange/exchange_layout.h"
#include "framework/data/cp1251.h"

namespace exchange {

std::chrono::year_month_day Today(const core::Clock& clock) {
  core::LocalDateTime now = clock.Now();
  return std::chrono::year_month_day(std::chrono::year(now.year), std::chrono::month(now.month),
                                     std::chrono::day(now.day));
}

std::filesystem::path ExportPath(const std::filesystem::path& toBankDir, const std::string& orgNumber,
                                 std::chrono::year_month_day day, std::optional<int> registerNumber) {
  if (auto problem = core::OrgNumberProblem(orgNumber)) throw ExchangeError(*problem + " Файл не выгружен.");
  // Number 123 on 5 March 2024 with register 7 gives 123_20240305_7.txt. Without a register
  // number, a second export on the same day gets the same name and so replaces the first.
  std::string name = orgNumber + "_" + core::DateToCompactText(day);
  if (registerNumber) name += "_" + std::to_string(*registerNumber);
  return toBankDir / Utf8Path(name + ".txt");
}

std::string CodePageLine(core::CodePage codePage) {
  return codePage == core::CodePage::Dos ? "Установлена кодировка: DOS" : "Установлена кодировка: WINDOWS";
}

namespace {

// Runs step, turning a file failure into the exchange's error, which names
// the export's file also where the step failed on its new file.
template <class Step>
void Guarded(const std::filesystem::path& file, Step step) {
  try {
    step();
  } catch (const core::FileError& e) {
    throw ExchangeError(core::WriteFailure(file, e.cause()).what());
  }
}

// Does the translation of errors for the constructor's initializer list, where an ordinary try
// block cannot stand.
core::ReplacingFile StartFile(const std::filesystem::path& path) {
  try {
    return core::ReplacingFile(path);
  } catch (const core::FileError& e) {
    throw ExchangeError(e.what());
  }
}

}  // namespace

ExportWriter::ExportWriter(const std::filesystem::path& path) : file_(StartFile(path)) {}

void ExportWriter::Line(const std::string& utf8) {
  Guarded(file_.Target(), [&] {
    file_.Write(cp1251::FromUtf8(utf8));
    file_.Write(kCrLf);
  });
}

void ExportWriter::Close() {
  Guarded(file_.Target(), [&] { file_.Finish(); });
}

void FinishExport(ExportWriter& file, const ExchangeContext& ctx) {
  file.Close();
  // The order matters: the text is decoded as 1251, so it is read before the file is recoded, and
  // Commit comes last so that a failure in an earlier step leaves the target name as it was.
  Guarded(file.file_.Target(), [&] {
    if (ctx.putOnClipboard) ctx.putOnClipboard(cp1251::ToUtf8(core::ReadFileAsCrlfText(file.file_.NewPath())));
    core::RecodeFileForDos(file.file_.NewPath(), ctx.codePage);
    file.file_.Commit();
  });
  if (ctx.putOnClipboard) ctx.info.AddInfoLine("Реестр скопирован в буфер обмена.");
}

}  // namespace exchange
