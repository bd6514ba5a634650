// How the cost grows with the table: register-row tables of 10,000, 100,000
// and 1,000,000 records (bench_tables.h), each pass beside a plain pass over
// the same file in one run (large positioned reads, the records handled by
// hand as the pass handles them):
//   ScaleFilterCount  the dataset opened filtered on pid = 17, its exact
//                     count (what `dbftool count --filter` does in-process),
//                     beside a plain pass comparing PID's bytes;
//   ScaleWalk         First/Next over the dataset and every field read
//                     (GetValue), as a listing or an export reads, beside a
//                     plain pass decoding every field (PlainDecoder).
// Counters: x_plain (the ratio of the totals), ns_per_record of the pass;
// linear cost shows as the same ns_per_record at every size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>

#include "bench/bench_tables.h"
#include "engine/dbf_dataset.h"

namespace {

namespace T = bench_tables;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void PlainPidCount(const std::string& path) {
  const int offset = T::RowOffset("PID");
  std::int64_t matching = 0;
  T::PlainPass(path, [&](const char* r) {
    if (r[0] == ' ' && std::memcmp(r + offset, "        17", 10) == 0) ++matching;
  });
  benchmark::DoNotOptimize(matching);
}

void PlainDecode(const std::string& path) {
  T::PlainDecoder decoder(T::RowFieldSpecs());
  T::PlainPass(path, [&decoder](const char* record) {
    if (record[0] == ' ') decoder.Decode(record);
  });
  benchmark::DoNotOptimize(decoder.sum);
}

TDbfDataSet* Configure(TDbfDataSet& ds, const std::string& path) {
  const std::filesystem::path file(path);
  ds.SetDatabaseName(file.parent_path().string());
  ds.SetTableName(file.filename().string());
  ds.SetExactCount(true);
  ds.SetTranslateASCII(false);
  return &ds;
}

using Pass = std::function<void(const std::string&)>;

// Times pass() per iteration (manual time) right after the plain pass, so
// that both meet the same machine load.
void BesidePlain(benchmark::State& state, const Pass& plainPass, const Pass& pass) {
  const int rows = static_cast<int>(state.range(0));
  const std::string& path = T::RowTableOf(rows);
  double plain = 0, measured = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    plainPass(path);
    plain += SecondsSince(start);
    start = Clock::now();
    pass(path);
    const double seconds = SecondsSince(start);
    measured += seconds;
    state.SetIterationTime(seconds);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["plain_ms"] = plain * 1e3 / iterations;
  state.counters["x_plain"] = plain > 0 ? measured / plain : 0;
  state.counters["ns_per_record"] = measured * 1e9 / iterations / rows;
}

void BM_ScaleFilterCount(benchmark::State& state) {
  BesidePlain(state, PlainPidCount, [](const std::string& path) {
    TDbfDataSet ds;
    Configure(ds, path)->SetFilter("pid = 17");
    ds.SetFiltered(true);
    ds.Open();
    benchmark::DoNotOptimize(ds.RecordCount());
  });
}
BENCHMARK(BM_ScaleFilterCount)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ScaleWalk(benchmark::State& state) {
  BesidePlain(state, PlainDecode, [](const std::string& path) {
    TDbfDataSet ds;
    Configure(ds, path)->Open();
    for (ds.First(); !ds.Eof(); ds.Next()) {
      for (const data::Field* f : ds.Fields()) {
        data::Value v = f->GetValue();
        benchmark::DoNotOptimize(v);
      }
    }
  });
}
BENCHMARK(BM_ScaleWalk)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
