// The bank-answer reader on any bytes, without the tables: the text is
// recognised (in either code page), its organization number checked as the
// import checks it, and every employee line parsed as the import parses it.
// Everything read is UTF-8; a parsed line, written back as the exports
// write a line, parses to the same values.
#include <cstdint>
#include <optional>
#include <string>

#include "core/dm_tables.h"
#include "core/org_number.h"
#include "exchange/employee_index.h"
#include "exchange/exchange_layout.h"
#include "exchange/exchange_text.h"
#include "exchange/import_line.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
    if (n == 9 || i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

bool SameLine(const exchange::ImportLine& a, const exchange::ImportLine& b) {
  return a.fields == b.fields && a.birthday == b.birthday && a.zeroBirthday == b.zeroBirthday &&
         a.docWhen == b.docWhen && a.country == b.country && a.region == b.region;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<exchange::ExchangeText> text = exchange::ReadExchangeText(fuzz::Bytes(data, size));
  if (!text) return 0;
  fuzz::Require(IsUtf8(text->orgNumber) && IsUtf8(text->orgName), "the header is read as UTF-8");
  const std::string number(core::OrganizationKey(text->orgNumber));
  (void)core::OrgNumberProblem(number);
  for (const std::string& raw : text->employeeLines) {
    fuzz::Require(IsUtf8(raw), "an employee line is read as UTF-8");
    const std::optional<exchange::ImportLine> line = exchange::ParseImportLine(raw);
    if (!line) continue;
    for (const std::string& field : line->fields) (void)exchange::AsStored(field, exchange::kNameWidth);
    const std::optional<exchange::ImportLine> again = exchange::ParseImportLine(exchange::JoinFields(line->fields));
    fuzz::Require(again && SameLine(*line, *again), "a parsed line written back parses alike");
  }
  return 0;
}
