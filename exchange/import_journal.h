// The record of every file imported (text or XML), in its own table
// ps_imports.dbf (made at start when missing): the SHA-256 of the file's bytes, its
// name, the time and the import's result. An import whose file's bytes were
// imported before asks first whether to import them again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/info_log.h"

namespace exchange {

// The SHA-256 of the file's bytes as 64 lower-case hex digits, read in
// chunks. Throws ExchangeError when it cannot be read.
std::string FileSha256(const std::filesystem::path& file);

// now as "dd.mm.yyyy hh:mm:ss", as the added tables store times.
std::string StoredTime(const core::LocalDateTime& now);

struct ImportRecord {
  std::string sha256;
  std::string fileName;  // without its folder
  std::string loadedAt;  // "dd.mm.yyyy hh:mm:ss"
  std::string result;
};

// "Этот файл уже загружен dd.mm.yyyy H:mm:ss. Загрузить ещё раз?"
std::string RepeatImportQuestion(const ImportRecord& earlier);

class ImportJournal {
 public:
  explicit ImportJournal(std::string programDir) : programDir_(std::move(programDir)) {}

  // The last record of these bytes; nullopt when they were never imported
  // (or the folder has no such table yet).
  std::optional<ImportRecord> Find(const std::string& sha256) const;
  // Appends the record.
  void Add(const ImportRecord& record);

 private:
  std::string programDir_;
};

}  // namespace exchange
