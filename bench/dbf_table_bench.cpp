// Append throughput and a full record scan of the 100,000-record employee
// table (bench_tables.h), against the plain pass of large reads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/bench_tables.h"
#include "engine/dbf_layout.h"
#include "engine/dbf_table.h"

namespace {

// An empty table with the employee table's layout: its header, then 0x1A.
std::string EmptyEmployeeTable() {
  const std::string& source = bench_tables::EmployeeTable();
  std::string path =
      (std::filesystem::temp_directory_path() / ("bench-append-" + std::to_string(::getpid()) + ".dbf")).string();
  std::ifstream in(source, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
  bytes.resize(dbf_layout::GetU16(header + dbf_layout::kOffHeaderLength));
  bytes.push_back(static_cast<char>(dbf_layout::kEndOfFile));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

void FillEmployee(DBF_dBaseFld& t, int i) {
  char text[32];
  std::snprintf(text, sizeof text, "FAMILY%06d", i);
  t.PutRawByName("LAST_NAME", text);
  t.PutRawByName("FIRST_NAME", "IVAN");
  t.PutRawByName("BIRTHDAY", "19800101");
  t.PutNumberByName("CNTR_COD", 643);
  t.PutRawByName("num_reestr", "0012");
}

// One shared-mode append per iteration: append byte, header refresh, record
// plus end mark, header write, unlock; with auto-flush also a data sync.
void BM_Append(benchmark::State& state) {
  std::string path = EmptyEmployeeTable();
  {
    DBF_dBaseFld t(path, true, true);
    t.SetAutoFlush(state.range(0) != 0);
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

// Every record read once through GoRecord (one positioned read each), one
// field compared in place.
void BM_Scan(benchmark::State& state) {
  DBF_dBaseFld t(bench_tables::EmployeeTable(), true, false);
  const int field = t.FindField("num_reestr");
  for (auto _ : state) {
    int hits = 0;
    for (t.GoRecord(kGoFirst); !t.IsEOF(); t.GoRecord(kGoNext))
      if (t.RawView(field).compare(0, 4, "0012") == 0) ++hits;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * bench_tables::kEmployees);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bench_tables::kEmployees) * t.RecordLength());
  state.counters["table_MB"] = static_cast<double>(std::filesystem::file_size(bench_tables::EmployeeTable())) / 1e6;
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond);

// The same comparison over 1 MiB positioned reads: the floor for any scan.
void BM_ScanPlainPass(benchmark::State& state) {
  const int offset = bench_tables::EmployeeOffset("num_reestr");
  for (auto _ : state) {
    int hits = 0;
    bench_tables::PlainPass(bench_tables::EmployeeTable(), [&](const char* record) {
      if (std::char_traits<char>::compare(record + offset, "0012", 4) == 0) ++hits;
    });
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * bench_tables::kEmployees);
}
BENCHMARK(BM_ScanPlainPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
