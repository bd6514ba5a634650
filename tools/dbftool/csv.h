// CSV for spreadsheets (RFC 4180): fields separated by commas, records ended
// by CR LF, a field quoted when it holds a comma, a quote, CR or LF, a quote
// inside doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One field, quoted when it must be.
std::string CsvField(std::string_view text);
// One record with its CR LF.
std::string CsvRecord(const std::vector<std::string>& fields);
