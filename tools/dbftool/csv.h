// CSV for spreadsheets (RFC 4180): fields separated by commas, records ended
// by CR LF, a field quoted when it holds a comma, a quote, CR or LF, a quote
// inside doubled.
#pragma once

#include <string>
#include <string_view>

namespace dbftool {

// One field of UTF-8 text, quoted when it must be.
void AppendCsvField(std::string& out, std::string_view text);
// The same for a text in code page 1251, its bytes made UTF-8 on the way.
void AppendCsvField1251(std::string& out, std::string_view bytes);

}  // namespace dbftool
