/*
 * Parses the bytes of a card-opening register into the organization's number, its name and the
 * employee lines. ReadExchangeText splits the bytes into lines, checks the tag, detects the code
 * page from the third line, and only then decodes the rest to UTF-8 by way of 1251.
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
constexpr size_t kNamePrefixLength = 21;

// Compares 1251 bytes, so DOS text must be recoded before the call.
bool NamesOrganization(std::string_view line1251) {
  static const std::string kOrganization = cp1251::FromUtf8("Название организации");
  static const std::string kEnterprise = cp1251::FromUtf8("Название предприятия");
  return line1251.starts_with(kOrganization) || line1251.starts_with(kEnterprise);
}

}  // namespace

// Accepts CR LF, a lone CR or a lone LF. Blank lines are kept, so line positions hold, and a last
// line without an ending is kept too.
std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.emplace_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

// Expects single-byte text, as the prefix length counts characters: "Номер реестра;123" with 14
// gives "123". A line without a semicolon is returned whole and untrimmed.
std::string HeaderValue(std::string_view line, size_t prefixLength) {
  if (line.find(';') == std::string_view::npos) return std::string(line);
  return std::string(Trim(line.substr(std::min(prefixLength, line.size()))));
}

std::optional<ExchangeText> ReadExchangeText(std::string_view bytes) {
  std::vector<std::string> lines = SplitLines(bytes);
  // Gives an empty string past the end, so short input fails the checks instead of reading out of
  // range.
  auto line = [&](size_t i) -> std::string {
    return i < lines.size() ? lines[i] : std::string();
  };
  if (line(0) != kCardTag) return std::nullopt;
  ExchangeText text;
  if (!NamesOrganization(line(2))) {
    // The text is taken as 1251 first; only if that fails is it tried as DOS, and failing both
    // rejects it.
    if (!NamesOrganization(core::DosToWin(line(2)))) return std::nullopt;
    text.dos = true;
  }
  auto to1251 = [&](const std::string& raw) {
    return text.dos ? core::DosToWin(raw) : raw;
  };
  text.orgNumber = cp1251::ToUtf8(HeaderValue(to1251(line(1)), kNumberPrefixLength));
  text.orgName = cp1251::ToUtf8(HeaderValue(to1251(line(2)), kNamePrefixLength));
  // Employee lines start after the four header lines; the fourth is skipped without being checked.
  for (size_t i = 4; i < lines.size(); ++i)
    text.employeeLines.push_back(cp1251::ToUtf8(to1251(lines[i])));
  return text;
}

}  // namespace exchange
