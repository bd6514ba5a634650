/*
 * Builds the benchmark tables on disk and reads them back without the engine's dataset. Two static
 * field lists drive the writing side: the header image, the record length and the offsets where
 * the fill callbacks put their text all derive from them. A table is written on the first request
 * and its path kept for later calls, so the writing cost falls on the first caller. PlainPass
 * instead takes its lengths from the file's own header, while PlainDecoder steps through a record
 * by the widths it was given.
 */
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "bench/bench_tables.h"
#include "engine/dbf_date.h"
#include "engine/dbf_layout.h"
#include "framework/data/cp1251.h"
#include "framework/data/trim.h"

namespace bench_tables {
namespace {

namespace L = dbf_layout;

const std::vector<L::FieldSpec>& EmployeeFields() {
  static const std::vector<L::FieldSpec> fields = {
      {"DELETED", 'C', 1},     {"SELECTED", 'C', 1},    {"CKN_NUM", 'C', 4},  {"LAST_NAME", 'C', 26},
      {"FIRST_NAME", 'C', 26}, {"SECOND_NAM", 'C', 26}, {"CUS_MAIL", 'C', 1}, {"BIRTHDAY", 'D', 8},
      {"BIRPLC", 'C', 128},    {"CITIZEN", 'C', 1},     {"CNTR_COD", 'N', 4}, {"DOC_TYPE", 'C', 1},
      {"DOC_SER", 'C', 16},    {"DOC_NUM", 'C', 12},    {"DOC_PODR", 'C', 7}, {"DOC_WHEN", 'D', 8},
      {"DOC_WHO", 'C', 128},   {"ENAME", 'C', 26},      {"EFNAME", 'C', 26},  {"GNU", 'C', 1},
      {"REG", 'N', 4},         {"REGION", 'C', 32},     {"CITY", 'C', 32},    {"PLACE_TYPE", 'C', 5},
      {"PLACE", 'C', 32},      {"STREET_TYP", 'C', 16}, {"STREET", 'C', 32},  {"HOUSE", 'C', 16},
      {"BODY", 'C', 16},       {"FLAT", 'C', 16},       {"PHONE1", 'C', 16},  {"PHONE2", 'C', 16},
      {"CUS_FCONT", 'C', 1},   {"SDT", 'D', 8},         {"NCARD", 'C', 20},   {"FDT", 'D', 8},
      {"INFO", 'C', 132},      {"num_reestr", 'C', 10}, {"SNILS", 'C', 11}};
  return fields;
}

const std::vector<L::FieldSpec>& RowFields() {
  static const std::vector<L::FieldSpec> fields = {
      {"ID", 'N', 10},         {"PID", 'N', 10},        {"NCARD", 'C', 20},    {"LAST_NAME", 'C', 20},
      {"FIRST_NAME", 'C', 20}, {"SECOND_NAM", 'C', 20}, {"SUMMA", 'N', 15, 2}, {"VZS", 'N', 15, 2}};
  return fields;
}

int Offset(const std::vector<L::FieldSpec>& fields, const char* name) {
  // Byte 0 of a record is the deletion flag, so fields start at 1: in the employee table DELETED
  // is at 1, SELECTED at 2, CKN_NUM at 3 and LAST_NAME at 7.
  int offset = 1;
  for (const auto& f : fields) {
    if (f.name == name) return offset;
    offset += f.width;
  }
  throw std::logic_error(name);
}

int RecordLength(const std::vector<L::FieldSpec>& fields) {
  int length = 1;
  for (const auto& f : fields) length += f.width;
  return length;
}

// Overwrites exactly the text's bytes, so the record keeps its length and the rest of the field
// stays blank. width counts only when right is set: "643" in a field of 4 lands at offset + 1. The
// text must fit its field, or it runs into the neighbouring one.
void Put(std::string& record, int offset, const char* text, bool right = false, int width = 0) {
  const std::size_t n = std::strlen(text);
  const std::size_t at = right ? static_cast<std::size_t>(offset + width) - n : static_cast<std::size_t>(offset);
  record.replace(at, n, text);
}

// The table files of this process, removed when it ends (two runs at once
// must not rewrite each other's file).
struct OwnFiles {
  std::vector<std::string> paths;
  ~OwnFiles() {
    // The error_code overload does not throw, which a destructor must not do, and a file already
    // gone does not stop the loop.
    std::error_code ec;
    for (const std::string& p : paths) std::filesystem::remove(p, ec);
  }
};

// Writes header, records made by fill(i, record) and the end-of-file byte,
// one write per record as appends write them (so the page cache holds the
// file as it holds a table that grew record by record), and waits until the
// pages are clean: pages under writeback read slower.
template <typename Fill>
std::string WriteTable(const char* name, const std::vector<L::FieldSpec>& fields, int count, Fill fill) {
  const std::string path =
      (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
  std::string image = L::BuildTableImage(L::kVersionDb3, fields);
  image.pop_back();  // the end-of-file byte goes after the records
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = fd >= 0 && ::write(fd, image.data(), image.size()) == static_cast<ssize_t>(image.size());
  std::string record(static_cast<std::size_t>(RecordLength(fields)), ' ');
  for (int i = 1; ok && i <= count; ++i) {
    // The buffer is reused, so without blanking the deletion flag set for employee 54 would still
    // be there in record 55.
    std::fill(record.begin(), record.end(), ' ');
    fill(i, record);
    ok = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
  }
  const char eof = static_cast<char>(L::kEndOfFile);
  ok = ok && ::write(fd, &eof, 1) == 1 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) throw std::runtime_error("cannot write " + path);
  // A static in a template exists once per instantiation, so each fill lambda type has its own
  // list.
  static OwnFiles written;
  written.paths.push_back(path);
  return path;
}

}  // namespace

const std::vector<L::FieldSpec>& EmployeeFieldSpecs() { return EmployeeFields(); }
const std::vector<L::FieldSpec>& RowFieldSpecs() { return RowFields(); }

// Expects the record to start with its deletion flag, which it skips without testing; leaving out
// deleted records is up to the caller.
void PlainDecoder::Decode(const char* record) {
  const char* p = record + 1;
  for (const auto& f : fields) {
    const std::string_view raw(p, static_cast<std::size_t>(f.width));
    p += f.width;
    const std::string_view text = data::TrimRightBlanks(raw);
    switch (f.type) {
      case 'C':
        if (!text.empty()) sum += static_cast<std::int64_t>(cp1251::ToUtf8(text).size());
        break;
      case 'N': {
        // from_chars does not skip leading blanks, so they are cut first. For an all-blank field
        // find_first_not_of gives npos, which min turns into the size; the digits are then empty
        // and v stays 0.
        const std::string_view digits = text.substr(std::min(text.find_first_not_of(' '), text.size()));
        double v = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), v);
        sum += static_cast<std::int64_t>(v);
        break;
      }
      case 'D': sum += TdbDBFDate::Decode8(text); break;
      default: sum += raw[0] == 'T';
    }
  }
}

int EmployeeOffset(const char* field) { return Offset(EmployeeFields(), field); }
int RowOffset(const char* field) { return Offset(RowFields(), field); }

const std::string& EmployeeTable() {
  static const std::string path =
      WriteTable("bench-ps_database.dbf", EmployeeFields(), kEmployees, [](int i, std::string& r) {
        char text[32];
        // Of the 5555 multiples of 18, which get "0012" below, 1111 end in 6 and are archived and
        // another 112 end in 54 and are flagged deleted. The two groups cannot overlap, which
        // leaves 4332 matches.
        if (i % 100 == 54) r[0] = '*';
        if (i % 10 == 6) Put(r, EmployeeOffset("DELETED"), "*");
        std::snprintf(text, sizeof text, "FAMILY%06d", i);
        Put(r, EmployeeOffset("LAST_NAME"), text);
        Put(r, EmployeeOffset("FIRST_NAME"), "IVAN");
        Put(r, EmployeeOffset("SECOND_NAM"), "PETROVICH");
        Put(r, EmployeeOffset("BIRTHDAY"), "19800101");
        Put(r, EmployeeOffset("CNTR_COD"), "643", true, 4);
        Put(r, EmployeeOffset("REG"), "66", true, 4);
        Put(r, EmployeeOffset("NCARD"), "40817810000000000001");
        // 13 + i % 40 runs from 13 to 52, so "0012" comes only from multiples of 18: employee 18
        // gets "0012", employee 19 "0032".
        std::snprintf(text, sizeof text, "%04d", i % 18 == 0 ? 12 : 13 + i % 40);
        Put(r, EmployeeOffset("num_reestr"), text);
      });
  return path;
}

const std::string& RowTable() { return RowTableOf(kRows); }

const std::string& RowTableOf(int rows) {
  static std::map<int, std::string> paths;
  // Map entries do not move when others are added, so a returned reference stays valid after
  // tables of other sizes are made.
  auto [it, added] = paths.try_emplace(rows);
  if (!added) return it->second;
  const std::string name = "bench-database_temp-" + std::to_string(rows) + ".dbf";
  it->second = WriteTable(name.c_str(), RowFields(), rows, [](int i, std::string& r) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", i);
    Put(r, RowOffset("ID"), text, true, 10);
    // Rows 1 to 50 get PID 1, row 51 gets 2, and PID 17 covers rows 801 to 850.
    std::snprintf(text, sizeof text, "%d", (i - 1) / 50 + 1);
    Put(r, RowOffset("PID"), text, true, 10);
    std::snprintf(text, sizeof text, "FAMILY%06d", i % 5000);
    Put(r, RowOffset("LAST_NAME"), text);
    Put(r, RowOffset("SUMMA"), "12345.67", true, 15);
    Put(r, RowOffset("VZS"), "0.00", true, 15);
  });
  return it->second;
}

std::int64_t PlainPass(const std::string& path, const std::function<void(const char*)>& visit) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("open " + path);
  unsigned char header[32];
  if (::pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) throw std::runtime_error("header");
  const std::size_t headerLength = L::GetU16(header + L::kOffHeaderLength);
  const std::size_t recordLength = L::GetU16(header + L::kOffRecordLength);
  // Only whole records go into a chunk, so every read starts on a record boundary: with register
  // rows of 131 bytes that is 8004 records, or 1048524 bytes.
  const std::size_t perChunk = (1u << 20) / recordLength;
  std::vector<char> chunk(perChunk * recordLength);
  std::int64_t records = 0;
  for (std::uint64_t offset = headerLength;;) {
    const ssize_t got = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(offset));
    if (got <= 0) break;
    // The division drops the end-of-file byte. For 200,000 rows the last read brings 7904 records
    // and that one byte, and being short of 8004 it ends the loop. The pointer given to visit is
    // good only during the call, since the next read reuses the buffer.
    const std::size_t whole = static_cast<std::size_t>(got) / recordLength;
    for (std::size_t r = 0; r < whole; ++r) visit(chunk.data() + r * recordLength);
    records += static_cast<std::int64_t>(whole);
    if (whole < perChunk) break;
    offset += whole * recordLength;
  }
  ::close(fd);
  return records;
}

}  // namespace bench_tables
