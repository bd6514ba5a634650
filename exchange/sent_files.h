// The record of the XML files sent to the bank (ps_sent.dbf, see the
// catalogue): one record per file, appended once the file is in TO_BANK,
// so that the bank's answer can be matched to what was sent by its
// ИдПервичногоДокумента.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace exchange {

struct SentFile {
  std::string kind;             // "open", "pay" or "fire"
  std::int32_t registerId = 0;  // the register header's ID; 0 unless "pay"
  std::string orgNumber;
  std::string guid;      // 36 characters, lower case, no braces
  std::string fileName;  // the name in TO_BANK, without the folder
  std::string sent;      // "dd.mm.yyyy H:mm:ss"
  bool operator==(const SentFile&) const = default;
};

// Appends the record to programDir's ps_sent.dbf. Throws EDbfError.
void RecordSentFile(const std::string& programDir, const SentFile& file);

// Every record of programDir's ps_sent.dbf, in the order written.
std::vector<SentFile> ReadSentFiles(const std::string& programDir);

}  // namespace exchange
