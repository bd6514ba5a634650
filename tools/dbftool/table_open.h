// The RECNO argument of the record subcommands.
#pragma once

#include <cstdint>
#include <string>

// The text as a record number; throws "Invalid record number TEXT" when it is
// no decimal integer or lies outside the 32-bit range of record numbers.
std::int32_t ParseRecordNumber(const std::string& text);
