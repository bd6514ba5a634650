// Fixtures for the table-file tests: table files built byte by byte, so
// each file can carry exactly one defect, in the temporary folders of the
// test-support library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/dbf_layout.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

// The separator the engine puts between a folder and a file name.
#ifdef _WIN32
inline constexpr char kDbfSeparator = '\\';
#else
inline constexpr char kDbfSeparator = '/';
#endif

// One record: the deletion byte followed by the fields' bytes, each padded
// with blanks (or cut) to its width.
std::string DbfRecord(const std::vector<dbf_layout::FieldSpec>& fields, const std::vector<std::string>& values,
                      char flag = ' ');

// Writes a table: BuildTableImage without its end-of-file byte, the records,
// and the end-of-file byte when eofMark is set. Returns path.
std::string WriteDbfTable(const std::string& path, std::uint8_t version,
                          const std::vector<dbf_layout::FieldSpec>& fields, const std::vector<std::string>& records,
                          bool eofMark = true);

// The message of what f throws, or "no error".
std::string DbfErrorOf(const std::function<void()>& f);
