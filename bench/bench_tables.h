// Tables for the benchmarks, written byte by byte once per process: the
// employee table (columns of "ps_database.dbf") and the register rows
// (columns of "database_temp.dbf"), and a plain pass that reads a file with
// large positioned reads as the yardstick for the engine's scans.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/dbf_layout.h"

namespace bench_tables {

constexpr int kEmployees = 100000;
constexpr int kRows = 200000;

// 100,000 employees: num_reestr "0012" for every 18th (5.6 %), DELETED "*"
// (archived) for every 10th, the deletion flag on every 100th, so that about
// 4.3 % pass num_reestr = '0012'and deleted <> '*'; LAST_NAME "FAMILY<i>",
// FIRST_NAME "IVAN".
const std::string& EmployeeTable();
// 200,000 register rows, 50 to a register: PID = (i - 1) / 50 + 1.
const std::string& RowTable();
// The same rows, as many as asked (one file per count).
const std::string& RowTableOf(int rows);

// Reads the whole file with positioned reads of 1 MiB and calls visit for
// every record (its bytes, deletion flag first). Returns the records visited.
std::int64_t PlainPass(const std::string& path, const std::function<void(const char*)>& visit);

// The columns of the employee table and of the register rows, in record order.
const std::vector<dbf_layout::FieldSpec>& EmployeeFieldSpecs();
const std::vector<dbf_layout::FieldSpec>& RowFieldSpecs();

// Every field of one record decoded as a reader of the table would decode
// it, into the checksum: texts without their trailing blanks made UTF-8
// strings, numbers parsed, dates decoded to day numbers, logicals tested.
struct PlainDecoder {
  explicit PlainDecoder(std::vector<dbf_layout::FieldSpec> specs) : fields(std::move(specs)) {}
  void Decode(const char* record);

  std::vector<dbf_layout::FieldSpec> fields;
  std::int64_t sum = 0;
};

// Offset of a field within the record of these tables.
int EmployeeOffset(const char* field);
int RowOffset(const char* field);

}  // namespace bench_tables
