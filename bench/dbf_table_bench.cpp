// Append throughput and a full record scan of a 100,000-record table shaped
// like the employee table, against a plain pass of large reads over the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/dbf_layout.h"
#include "engine/dbf_table.h"

namespace {

namespace L = dbf_layout;

const std::vector<L::FieldSpec> kEmployee = {
    {"DELETED", 'C', 1},     {"SELECTED", 'C', 1},   {"CKN_NUM", 'C', 4},    {"LAST_NAME", 'C', 26},
    {"FIRST_NAME", 'C', 26}, {"SECOND_NAM", 'C', 26}, {"CUS_MAIL", 'C', 1},  {"BIRTHDAY", 'D', 8},
    {"BIRPLC", 'C', 128},    {"CITIZEN", 'C', 1},     {"CNTR_COD", 'N', 4},  {"DOC_TYPE", 'C', 1},
    {"DOC_SER", 'C', 16},    {"DOC_NUM", 'C', 12},    {"DOC_PODR", 'C', 7},  {"DOC_WHEN", 'D', 8},
    {"DOC_WHO", 'C', 128},   {"ENAME", 'C', 26},      {"EFNAME", 'C', 26},   {"GNU", 'C', 1},
    {"REG", 'N', 4},         {"REGION", 'C', 32},     {"CITY", 'C', 32},     {"PLACE_TYPE", 'C', 5},
    {"PLACE", 'C', 32},      {"STREET_TYP", 'C', 16}, {"STREET", 'C', 32},   {"HOUSE", 'C', 16},
    {"BODY", 'C', 16},       {"FLAT", 'C', 16},       {"PHONE1", 'C', 16},   {"PHONE2", 'C', 16},
    {"CUS_FCONT", 'C', 1},   {"SDT", 'D', 8},         {"NCARD", 'C', 20},    {"FDT", 'D', 8},
    {"INFO", 'C', 132},      {"num_reestr", 'C', 10}, {"SNILS", 'C', 11}};

constexpr int kRecords = 100000;

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("dbfbench-") + name)).string();
}

void WriteEmpty(const std::string& path) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << L::BuildTableImage(L::kVersionDb3, kEmployee);
}

// Fills the current buffer with the values of employee i.
void FillEmployee(DBF_dBaseFld& t, int i) {
  char text[32];
  std::snprintf(text, sizeof text, "FAMILY%06d", i);
  t.PutRaw(4, text);
  t.PutRaw(5, "IVAN");
  t.PutRaw(6, "PETROVICH");
  t.PutRaw(8, "19800101");
  t.PutNumber(11, 643);
  std::snprintf(text, sizeof text, "%04d", i % 20);
  t.PutRaw(38, text);
  t.PutRaw(35, "40817810000000000001");
}

// The 100,000-record table, built once through the engine.
const std::string& ScanTable() {
  static const std::string path = [] {
    std::string p = TempPath("scan.dbf");
    WriteEmpty(p);
    DBF_dBaseFld t(p, false, true);
    for (int i = 1; i <= kRecords; ++i) {
      t.BlankRecord();
      FillEmployee(t, i);
      t.AppendRecord();
    }
    return p;
  }();
  return path;
}

void BM_Append(benchmark::State& state) {
  const bool autoFlush = state.range(0) != 0;
  std::string path = TempPath("append.dbf");
  WriteEmpty(path);
  {
    DBF_dBaseFld t(path, true, true);
    t.SetAutoFlush(autoFlush);
    int i = 0;
    for (auto _ : state) {
      t.BlankRecord();
      FillEmployee(t, ++i);
      t.AppendRecord();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * t.RecordLength());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_Append)->Arg(0)->Name("Append/shared");
BENCHMARK(BM_Append)->Arg(1)->Iterations(300)->Name("Append/shared_autoflush");

// Every record read once through GoRecord, one field compared in place.
void BM_Scan(benchmark::State& state) {
  DBF_dBaseFld t(ScanTable(), true, false);
  const int field = t.FindField("num_reestr");
  for (auto _ : state) {
    int hits = 0;
    for (t.GoRecord(kGoFirst); !t.IsEOF(); t.GoRecord(kGoNext))
      if (t.RawView(field).compare(0, 4, "0012") == 0) ++hits;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kRecords) * t.RecordLength());
  state.counters["table_MB"] = static_cast<double>(std::filesystem::file_size(ScanTable())) / 1e6;
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond);

// The floor: 1 MiB positioned reads over the file, the same field compared.
void BM_PlainPass(benchmark::State& state) {
  DBF_dBaseFld layout(ScanTable(), true, false);
  const std::size_t headerLength = static_cast<std::size_t>(layout.HeaderLength());
  const std::size_t recordLength = static_cast<std::size_t>(layout.RecordLength());
  const std::size_t offset = static_cast<std::size_t>(layout.Field(layout.FindField("num_reestr")).offset);
  int fd = ::open(ScanTable().c_str(), O_RDONLY);
  const std::size_t perChunk = (1u << 20) / recordLength;
  std::vector<char> chunk(perChunk * recordLength);
  for (auto _ : state) {
    int hits = 0;
    for (std::size_t first = 0; first < static_cast<std::size_t>(kRecords); first += perChunk) {
      ssize_t got = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(headerLength + first * recordLength));
      for (std::size_t r = 0; r + recordLength <= static_cast<std::size_t>(got); r += recordLength)
        if (std::memcmp(chunk.data() + r + offset, "0012", 4) == 0) ++hits;
    }
    benchmark::DoNotOptimize(hits);
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
