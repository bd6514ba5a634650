/*
 * Turns one line of text into typed fields or into a list of what is wrong with it.
 * ParseImportLine splits the line, runs the character checks over all fields, then ReadDate and
 * ReadCode over the typed ones, gathering the complaints so that one pass names them all. The
 * values quoted in them go through ShownText, which keeps a control character from breaking up the
 * message.
 */
#include "exchange/import_line.h"

#include <algorithm>
#include <charconv>

#include "core/date_text.h"
#include "framework/data/cp1251.h"

namespace exchange {

namespace {

constexpr size_t kDateLength = 10;                    // dd/mm/yyyy
constexpr int kCodeMax = 9999;                        // a code column is at most 4 digits wide
constexpr std::string_view kZeroDate = "30/12/1899";  // how an empty date is written

// Empty or the zero date → no date; otherwise the date of a dd/mm/yyyy text; false when the
// text is no such date.
bool ReadDate(const std::string& text, std::optional<std::chrono::year_month_day>& out) {
  // out is not touched here, so it must come in empty, as it does from a fresh ImportLine.
  if (text.empty() || text == kZeroDate) return true;
  // The shape is tested before the conversion: 1/2/1980 fails here by its length, while 31/02/1980
  // passes and is left to TextToDate to refuse.
  if (text.size() != kDateLength || text[2] != '/' || text[5] != '/') return false;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return false;
  try {
    out = core::TextToDate(text);
  } catch (const core::DateConversionError&) {
    return false;
  }
  return true;
}

// Empty → 0; otherwise decimal digits up to kCodeMax.
bool ReadCode(const std::string& text, int& out) {
  if (text.empty()) return true;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // ptr == end refuses a tail, as in "12a"; the sign has its own test because from_chars reads
  // "-0" as 0. "0643" gives 643, "10000" is over the limit.
  return ec == std::errc() && ptr == end && text.front() != '-' && out <= kCodeMax;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Without the cast the bytes of UTF-8 letters, 0x80 and above, would be negative where char is
// signed and count as control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

bool HasControl(std::string_view text) { return std::any_of(text.begin(), text.end(), IsControl); }

}  // namespace

std::string ShownText(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (utf8.substr(i).starts_with(kReplacement)) {
      out += "\\x98";
      // Skips two of the character's three bytes; the loop's own ++i takes the third.
      i += kReplacement.size() - 1;
    } else if (IsControl(utf8[i])) {
      out += "\\x";
      // High four bits first, then the low four: 0x1B is shown as \x1B.
      out += kDigits[c >> 4];
      out += kDigits[c & 0x0F];
    } else {
      out += utf8[i];
    }
  }
  return out;
}

std::optional<ImportLine> ParseImportLine(std::string_view line, std::string* problem) {
  if (problem) problem->clear();
  std::vector<std::string> fields = SplitFields(line);
  if (fields.size() != kCardFieldCount) return std::nullopt;
  ImportLine parsed;
  std::move(fields.begin(), fields.end(), parsed.fields.begin());
  // Kept apart because ReadDate gives no date both for an empty field and for the zero date.
  parsed.zeroBirthday = parsed.fields[kFieldBirthday] == kZeroDate;
  std::string wrong;
  // Notes field i (its name in the message) as wrong unless ok.
  const auto check = [&](bool ok, int i, const char* what) {
    if (ok) return;
    if (!wrong.empty()) wrong += "; ";
    wrong += std::string(what) + " (поле " + std::to_string(i + 1) + "): «" + ShownText(parsed.fields[i]) + "»";
  };
  for (int i = 0; i < static_cast<int>(kCardFieldCount); ++i) {
    check(!HasControl(parsed.fields[i]), i, "Управляющий символ");
    // A field with a control character passes this check, so that it is not named twice.
    check(HasControl(parsed.fields[i]) || cp1251::Representable(parsed.fields[i]), i,
          "Символ, которого нет в кодировке Windows-1251");
  }
  check(ReadDate(parsed.fields[kFieldBirthday], parsed.birthday), kFieldBirthday, "Неверная дата рождения");
  check(ReadDate(parsed.fields[kFieldDocWhen], parsed.docWhen), kFieldDocWhen, "Неверная дата выдачи документа");
  check(ReadCode(parsed.fields[kFieldCountry], parsed.country), kFieldCountry, "Неверный код страны");
  check(ReadCode(parsed.fields[kFieldRegion], parsed.region), kFieldRegion, "Неверный код региона");
  if (wrong.empty()) return parsed;
  if (problem) *problem = std::move(wrong);
  return std::nullopt;
}

}  // namespace exchange
