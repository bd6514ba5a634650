/*
 * Runs the imports of bank files and payroll registers behind one shared check for repeats. Both
 * entry points pass their work as a callback to ImportOnce, which hashes the file, asks about an
 * earlier import, runs the callback and records its result text in the journal. ImportExchangeFile
 * also picks the reader by content: plain text, accounts confirmation or crediting confirmation.
 * Since both use the journal of the same program folder, a file taken by one command is recognised
 * by the other.
 */
#include "exchange/file_import.h"

#include "core/file_read.h"
#include "exchange/export_file.h"
#include "exchange/import_journal.h"
#include "exchange/xml/confirmations.h"
#include "exchange/xml/read_names.h"
#include "exchange/xml/wages_names.h"
#include "exchange/xml/xml_input.h"

namespace exchange {
namespace {

constexpr std::size_t kHeadBytes = 16;

// The file's first bytes. The first read of the file: a folder, FIFO,
// device or socket is refused here, before anything waits on it.
std::string FileHead(const std::filesystem::path& file) {
  try {
    core::InputFile in(file);
    std::string head(kHeadBytes, '\0');
    // Read gives the count of bytes it got, so a file shorter than kHeadBytes yields a shorter
    // head without zero padding.
    head.resize(in.Read(head.data(), head.size()));
    return head;
  } catch (const core::FileError& e) {
    throw ExchangeError(e.what());
  }
}

// Runs import unless the file's bytes were imported before and the question
// is answered No; then records the file with the result import gives (none:
// nothing to record). False when declined.
template <class Import>
bool ImportOnce(const std::filesystem::path& file, const std::string& programDir, const ExchangeContext& ctx,
                Import import) {
  const std::string sha = FileSha256(file);
  ImportJournal journal(programDir);
  // A file not seen before goes straight on; the question is asked only when the journal holds the
  // same hash, so a renamed copy is still recognised.
  if (std::optional<ImportRecord> earlier = journal.Find(sha))
    if (!ctx.messages.Question(RepeatImportQuestion(*earlier))) return false;
  // An exception from import leaves before Add, so a refused file is not recorded and can be tried
  // again without the question. An empty result also skips the record, yet the function still
  // returns true because the import did run.
  if (std::optional<std::string> result = import())
    journal.Add({sha, PathText(file.filename()), StoredTime(ctx.clock.Now()), *result});
  return true;
}

std::string LinesResult(const ImportResult& r) {
  return "обработано " + std::to_string(r.processed) + ", добавлено " + std::to_string(r.added) + ", обновлено " +
         std::to_string(r.updates) + ", пропущено " + std::to_string(r.skipped);
}

}  // namespace

FileImportResult ImportExchangeFile(const std::filesystem::path& file, ExchangeData& data, core::DmTables& dm,
                                    const ExchangeContext& ctx, const ImportOptions& options) {
  FileImportResult result;
  // Read ahead of ImportOnce, so a file that cannot be opened is refused before it is hashed or
  // any question is shown.
  const bool xmlFile = xml::LooksLikeXml(FileHead(file));
  const bool ran = ImportOnce(file, dm.ProgramDir(), ctx, [&]() -> std::optional<std::string> {
    if (!xmlFile) {
      result.lines = ImportFromFile(file, data, ctx, options);
      if (!result.lines.exchangeText) {
        result.outcome = FileImportOutcome::NotExchange;
        return std::nullopt;
      }
      return LinesResult(result.lines);
    }
    std::error_code ec;
    // The error_code overload does not throw on a file system error; if the full path cannot be
    // found, the path is logged as it was given.
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    ctx.info.AddInfoLine("Импорт из файла " + PathText(ec ? file : full));
    const std::string kind = xml::DocumentKind(file);
    const std::optional<xml::ConfirmationKind> confirmation = xml::ConfirmationOf(kind);
    // Thrown inside the callback, so a document of another kind changes no table here and gets no
    // journal record.
    if (!confirmation)
      throw ExchangeError("Файл содержит документ «" + kind + "», а импортируются подтверждения банка («" +
                          std::string(xml::kCardOpeningResult) + "», «" + std::string(xml::kCreditingConfirmation) +
                          "»). Список на зачисление загружается в реестр командой «Импорт реестра из XML…».");
    if (*confirmation == xml::ConfirmationKind::Accounts) {
      result.lines = ImportAccountsConfirmation(file, data, ctx);
      return "подтверждение открытия счетов: " + LinesResult(result.lines);
    }
    result.credit = ImportCreditConfirmation(file, data, dm, ctx);
    return "подтверждение зачисления по реестру ID " + std::to_string(result.credit->registerId) + ": зачислено " +
           std::to_string(result.credit->credited) + ", не зачислено " + std::to_string(result.credit->notCredited);
  });
  // The callback never ran in this case, so no outcome is overwritten: NotExchange is set inside
  // it, and ImportOnce returns true then.
  if (!ran) result.outcome = FileImportOutcome::Declined;
  return result;
}

std::optional<PayrollImportResult> ImportPayrollFile(const std::filesystem::path& file, ExchangeData& data,
                                                     core::DmTables& dm, const ExchangeContext& ctx) {
  std::optional<PayrollImportResult> result;
  // The returned bool is not needed: the callback fills result whenever it completes, so an empty
  // result already means the repeat was declined.
  ImportOnce(file, dm.ProgramDir(), ctx, [&]() -> std::optional<std::string> {
    result = ImportPayrollRegister(file, data, dm, ctx);
    return "реестр ID " + std::to_string(result->id) + " № " + std::to_string(result->number) + ", строк " +
           std::to_string(result->rows);
  });
  return result;
}

}  // namespace exchange
