/*
 * Translates an error by comparing its message with a table of English patterns. The first pattern
 * that fits supplies the Russian phrase, and the file name cut out of the message goes into that
 * phrase. A message that fits no pattern is returned unchanged.
 */
#include "core/table_error_text.h"

#include <string_view>

#include "engine/dbf_errors.h"

namespace core {

namespace {

struct Phrase {
  const char* pattern;  // the engine's, with at most one "%s", the file
  const char* russian;  // the same, "%s" the file
};

// Searched from the top, so a pattern that also covers the messages of a narrower one must stand
// below it.
constexpr Phrase kPhrases[] = {
    {dbf_msg::kWriteError, "не удалось записать в файл %s (возможно, на диске нет места)"},
    {dbf_msg::kReadError, "не удалось прочитать файл %s"},
    {dbf_msg::kFlushError, "не удалось записать на диск файл %s (возможно, на диске нет места)"},
    {dbf_msg::kTruncateError, "не удалось изменить размер файла %s"},
    {dbf_msg::kSizeError, "не удалось узнать размер файла %s"},
    {dbf_msg::kAccessDenied, "нет доступа к файлу %s"},
    {dbf_msg::kFileNotFound, "не найден файл %s"},
    {dbf_msg::kCreateError, "не удалось создать файл %s"},
    {dbf_msg::kCloseError, "не удалось закрыть файл %s"},
    {dbf_msg::kUnlockError, "не удалось снять блокировку с файла %s"},
    {dbf_msg::kRenameError, "не удалось переименовать файл %s"},
    {dbf_msg::kAppendLock, "файл %s занят другой копией программы"},
    // The dataset's.
    {"Cannot find file %s", "не найден файл %s"},
    {"Cannot delete the record", "не удалось удалить запись таблицы (ошибка записи в файл, или запись занята)"},
    {"Record is locked by another user", "запись таблицы занята другой копией программы"},
    {"Cannot modify a read-only dataset", "таблицу можно только читать: нет права записи в её файл"},
};

// Whether message is pattern; file receives what stands in for its "%s".
bool MatchFile(std::string_view message, std::string_view pattern, std::string& file) {
  const std::size_t hole = pattern.find("%s");
  // Without a hole the whole message must be equal, and file stays empty.
  if (hole == std::string_view::npos) return message == pattern;
  const std::string_view before = pattern.substr(0, hole), after = pattern.substr(hole + 2);
  // The length test keeps the two parts from overlapping: for the pattern "a%sa" the message "a"
  // both starts and ends rightly, yet the length computed below would wrap round.
  if (message.size() < before.size() + after.size() || !message.starts_with(before) || !message.ends_with(after))
    return false;
  // For "Cannot find file a.dbf" the part before the hole has 17 characters and the message 22, so
  // the file is the 5 characters "a.dbf".
  file = message.substr(before.size(), message.size() - before.size() - after.size());
  return true;
}

}  // namespace

std::string TableErrorText(const std::exception& error) {
  const std::string_view message = error.what();
  for (const Phrase& phrase : kPhrases) {
    std::string file;
    if (!MatchFile(message, phrase.pattern, file)) continue;
    std::string text = phrase.russian;
    // Replaced once, not in a loop, so a "%s" within the file name itself stays as it is.
    if (const std::size_t hole = text.find("%s"); hole != std::string::npos) text.replace(hole, 2, file);
    return text;
  }
  return std::string(message);
}

}  // namespace core
