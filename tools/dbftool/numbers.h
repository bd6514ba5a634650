// The numeric arguments of the subcommands.
#pragma once

#include <cstdint>
#include <string>

namespace dbftool {

// The RECNO argument: throws "Invalid record number TEXT" when the text is no
// decimal integer or lies outside the 32-bit range of record numbers.
std::int32_t ParseRecordNumber(const std::string& text);

// The value of a numeric option: throws "Invalid value for OPTION: TEXT" when
// the text is no decimal integer from least to the 32-bit maximum.
std::int32_t ParseOptionNumber(const std::string& option, const std::string& text, std::int32_t least);

}  // namespace dbftool
