/*
 * Turns the raw bytes of an exchange text into a header and UTF-8 employee lines. ReadExchangeText
 * splits the bytes, lets ReadExchangeHeader recognise the format and code page from the first
 * three lines, and decodes the employee lines with the code page found there. Header prefixes are
 * compared and cut while the text is still single-byte; conversion to UTF-8 comes last.
 */
#include "exchange/exchange_text.h"

#include "core/recode.h"
#include "exchange/exchange_layout.h"
#include "framework/data/cp1251.h"

namespace exchange {

namespace {

// Lengths of "Номер реестра;" and of "Название организации;" (the same as
// "Название предприятия;"), in characters.
constexpr size_t kNumberPrefixLength = 14;
// Used as a byte count, which works only on single-byte text: in UTF-8 a Cyrillic letter takes two
// bytes, so the prefix must be cut before conversion.
constexpr size_t kNamePrefixLength = 21;

bool NamesOrganization(std::string_view line1251) {
  static const std::string kOrganization = cp1251::FromUtf8("Название организации");
  static const std::string kEnterprise = cp1251::FromUtf8("Название предприятия");
  return line1251.starts_with(kOrganization) || line1251.starts_with(kEnterprise);
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.emplace_back(bytes.substr(start, i - start));
    // CR LF is one line end: "A\r\n\r\nB" gives "A", "" and "B". Blank lines are kept, because the
    // header and the employee lines are found by their position.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

std::string HeaderValue(std::string_view line, size_t prefixLength) {
  if (line.find(';') == std::string_view::npos) return std::string(line);
  // substr throws when its start lies past the end, so the start is clamped: "a;" with a prefix of
  // 14 gives an empty value.
  return std::string(Trim(line.substr(std::min(prefixLength, line.size()))));
}

std::optional<ExchangeHeader> ReadExchangeHeader(std::string_view line1, std::string_view line2,
                                                 std::string_view line3) {
  if (line1 != kCardTag) return std::nullopt;
  ExchangeHeader header;
  if (!NamesOrganization(line3)) {
    if (!NamesOrganization(core::DosToWin(line3))) return std::nullopt;
    header.dos = true;
  }
  const auto to1251 = [&](std::string_view raw) { return header.dos ? core::DosToWin(raw) : std::string(raw); };
  header.orgNumber = cp1251::ToUtf8(HeaderValue(to1251(line2), kNumberPrefixLength));
  header.orgName = cp1251::ToUtf8(HeaderValue(to1251(line3), kNamePrefixLength));
  return header;
}

std::string EmployeeLineText(std::string_view raw, bool dos) { return cp1251::ToUtf8(dos ? core::DosToWin(raw) : raw); }

std::optional<ExchangeText> ReadExchangeText(std::string_view bytes) {
  std::vector<std::string> lines = SplitLines(bytes);
  auto line = [&](size_t i) -> std::string_view { return i < lines.size() ? lines[i] : std::string_view(); };
  std::optional<ExchangeHeader> header = ReadExchangeHeader(line(0), line(1), line(2));
  if (!header) return std::nullopt;
  ExchangeText text;
  static_cast<ExchangeHeader&>(text) = std::move(*header);
  // Index 3, the separator line, is passed over without a check; a text of six lines gives two
  // employee lines.
  for (size_t i = 4; i < lines.size(); ++i) text.employeeLines.push_back(EmployeeLineText(lines[i], text.dos));
  return text;
}

}  // namespace exchange
