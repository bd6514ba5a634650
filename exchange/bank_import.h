// The import of an organization and its employees from an exchange text (a
// bank answer, or any file of the card-opening layout), from a file or from
// the clipboard's text.
//
// The text is read line by line, twice (first to recognise it and count its
// employee lines), so memory stays bounded by the longest line: a line above
// 64 KB is reported unread. A folder, FIFO, device or socket is refused
// before anything is read or changed, without waiting on it; the input is
// closed on every path. It must be an exchange text (exchange_text.h) whose number can
// be an organization's key (org_number.h); otherwise nothing is changed.
// The organization is created when no organization has its number, and the
// one with that number becomes current. Every employee line is then matched
// with the first employee of the view (EmployeeIndex): a known employee gets
// the line's account number (an empty one keeps the stored account) and
// card type, an unknown one is added with all 30 fields. A line that cannot
// be stored (import_line.h) is reported and skipped: "Некорректный формат
// строки: " and the line (control characters and the undefined byte 0x98
// shown escaped), and when its content rather than its field count is wrong,
// a second line naming the fields and values that are. A line whose
// employee's record another copy holds past recordLockWait is reported as
// not done and skipped; the import goes on with the next line.
//
// Copies of the program importing into one folder at once exclude each
// other: from the organization's look-up to the last employee written the
// import holds the data side's import lock (ExchangeData::LockForImport) and
// reads the organizations, the employee view and its index only after taking
// it, so each organization number and each employee is added once.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "exchange/exchange_context.h"
#include "exchange/exchange_data.h"

namespace exchange {

struct ImportResult {
  bool exchangeText = false;  // false: not an exchange text, nothing changed
  int processed = 0;          // employee lines used
  int added = 0;
  int updates = 0;  // account and card type changes, one each
  int skipped = 0;  // lines left out that hold more than blanks and control characters
};

struct ImportOptions {
  // Called with (0, lines) before the first employee line and (n, lines)
  // after each used one; a window moves its progress bar here.
  std::function<void(int done, int total)> progress;
  // How long a line waits for an employee's record another copy is editing
  // before it is reported as not done ("Строка не обработана: …").
  std::chrono::milliseconds recordLockWait = core::kAllocationLockWait;
};

// Imports the file, logging "Импорт из файла " and its full name first.
// Throws ExchangeError when the file cannot be read, its organization
// number is refused, or another copy holds the import lock past
// kImportLockWait (nothing changed).
ImportResult ImportFromFile(const std::filesystem::path& file, ExchangeData& data, const ExchangeContext& ctx,
                            const ImportOptions& options = {});

// Imports the clipboard's text (UTF-8), logging "Импорт из буфера обмена"
// first. The text goes through a new temporary file (in 1251, followed by
// one line break) that is deleted afterwards.
ImportResult ImportFromClipboardText(const std::string& text, ExchangeData& data, const ExchangeContext& ctx,
                                     const ImportOptions& options = {});

}  // namespace exchange
