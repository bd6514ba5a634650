/*
 * Remembers imported files by the hash of their bytes, so that a renamed copy is still recognised.
 * FileSha256 gives the key, Find looks it up in the table under programDir, and Add appends a row;
 * each call opens the table anew, so nothing but the folder is kept between calls.
 * RepeatImportQuestion turns a found record into the question put to the user.
 */
#include "exchange/import_journal.h"

#include <QCryptographicHash>
#include <cstdio>

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "core/file_read.h"
#include "engine/dbf_dataset.h"
#include "exchange/exchange_context.h"
#include "exchange/export_file.h"
#include "framework/data/utf8_path.h"

namespace exchange {
namespace {

namespace col = tables::col;
constexpr std::size_t kChunk = 64 * 1024;

void OpenTable(TDbfDataSet& table, const std::string& dir) {
  core::OpenProgramTable(table, dir, tables::files::kImports, /*autoFlush=*/true);
}

}  // namespace

std::string FileSha256(const std::filesystem::path& file) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  try {
    core::InputFile in(file);
    std::string chunk(kChunk, '\0');
    // The last chunk may be shorter than the buffer, so only the n bytes just read are hashed; a
    // read of 0 ends the loop.
    while (const std::size_t n = in.Read(chunk.data(), chunk.size()))
      hash.addData(QByteArrayView(chunk.data(), static_cast<qsizetype>(n)));
  } catch (const core::FileError& e) {
    throw ExchangeError(e.what());
  }
  return hash.result().toHex().toStdString();
}

std::string StoredTime(const core::LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute, t.second);
  return text;
}

std::string RepeatImportQuestion(const ImportRecord& earlier) {
  std::string when = earlier.loadedAt;  // "dd.mm.yyyy hh:mm:ss": the hour is shown without its leading zero
  // Index 11 is the hour's first digit, after the ten characters of the date and a blank:
  // "05.03.2024 09:07:00" becomes "05.03.2024 9:07:00".
  if (when.size() > 11 && when[11] == '0') when.erase(11, 1);
  return "Этот файл уже загружен " + when + ". Загрузить ещё раз?";
}

std::optional<ImportRecord> ImportJournal::Find(const std::string& sha256) const {
  std::error_code ec;
  // With ec given, a check that fails counts as a missing table instead of throwing.
  if (!std::filesystem::exists(data::Utf8Path(programDir_) / tables::files::kImports, ec)) return std::nullopt;
  TDbfDataSet t;
  OpenTable(t, programDir_);
  std::optional<ImportRecord> found;
  if (t.IsEmpty()) return found;
  // Goes on to the end instead of stopping at the first match, so a later row replaces an earlier
  // one.
  for (t.First(); !t.Eof(); t.Next())
    if (t.FieldByName(col::kSha256).AsString() == sha256)
      found = ImportRecord{sha256, t.FieldByName(col::kFileName).AsString(), t.FieldByName(col::kLoadedAt).AsString(),
                           t.FieldByName(col::kResult).AsString()};
  return found;
}

void ImportJournal::Add(const ImportRecord& record) {
  TDbfDataSet t;
  OpenTable(t, programDir_);
  t.Append();
  t.FieldByName(col::kSha256).SetAsString(record.sha256);
  t.FieldByName(col::kFileName).SetAsString(record.fileName);
  t.FieldByName(col::kLoadedAt).SetAsString(record.loadedAt);
  t.FieldByName(col::kResult).SetAsString(record.result);
  t.Post();
}

}  // namespace exchange
