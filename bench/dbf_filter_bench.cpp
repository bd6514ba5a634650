// Filter walks, exact counts and Locate over the employee and register-row
// tables, each beside a plain pass over the same file (large positioned
// reads comparing fixed offsets), so the ratio is measured in one run; the
// filter counts on the navigation layer, through the dataset and as
// `dbftool count --filter` (a process; its start included), the last with
// its ratio to a plain pass run beside it ("x_plain").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "bench/bench_process.h"
#include "bench/bench_tables.h"
#include "engine/dbf_dataset.h"
#include "engine/dbf_handler.h"

namespace {

namespace T = bench_tables;

void SetTableCounters(benchmark::State& state, const std::string& path, std::int64_t visible) {
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["visible"] = static_cast<double>(visible);
}

// A plain pass counting the records whose bytes at offset equal key (and
// whose deletion flag is blank, and, for archived >= 0, whose byte there is
// not "*").
std::int64_t PlainMatches(const std::string& path, int offset, const char* key, int archived) {
  const std::size_t length = std::strlen(key);
  std::int64_t matching = 0;
  T::PlainPass(path, [&](const char* r) {
    if (r[0] == ' ' && std::memcmp(r + offset, key, length) == 0 && (archived < 0 || r[archived] != '*')) ++matching;
  });
  benchmark::DoNotOptimize(matching);
  return matching;
}

void PlainCount(benchmark::State& state, const std::string& path, int offset, const char* key, int archived) {
  std::int64_t matching = 0;
  for (auto _ : state) matching = PlainMatches(path, offset, key, archived);
  SetTableCounters(state, path, matching);
}

// Opening the table, building the filter's bit set (one walk) and counting
// the visible records: what `dbftool count --filter ...` does.
void FilterAndCount(benchmark::State& state, const std::string& path, const char* filter) {
  std::int64_t visible = 0;
  for (auto _ : state) {
    DBFObject t(path, true, false);
    t.SetAcceptDeleted(false);
    t.SetFilterWanted(true);
    t.SetFilter(filter, false, true);
    visible = t.ExactRecordCount();
    benchmark::DoNotOptimize(visible);
  }
  SetTableCounters(state, path, visible);
}

// The same through the dataset, as `dbftool count TABLE --filter ...` runs
// it: Open with Filtered (the walk), the first record, the exact RecordCount.
void DataSetFilterCount(benchmark::State& state, const std::string& path, const char* filter) {
  const std::filesystem::path file(path);
  std::int64_t visible = 0;
  for (auto _ : state) {
    TDbfDataSet ds;
    ds.SetDatabaseName(file.parent_path().string());
    ds.SetTableName(file.filename().string());
    ds.SetExactCount(true);
    ds.SetTranslateASCII(false);
    ds.SetFilter(filter);
    ds.SetFiltered(true);
    ds.Open();
    visible = ds.RecordCount();
    benchmark::DoNotOptimize(visible);
  }
  SetTableCounters(state, path, visible);
}

// `dbftool count TABLE --filter TEXT` itself, as a process, each run timed
// (manual time) right after a plain pass (PlainMatches), so that both
// meet the same machine load; x_plain is the ratio of the two totals.
void ToolFilterCount(benchmark::State& state, const std::string& path, const char* filter, int offset, const char* key,
                     int archived) {
  using Clock = std::chrono::steady_clock;
  double plain = 0, tool = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    PlainMatches(path, offset, key, archived);
    plain += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    if (!bench_process::Run(TALCARDS_DBFTOOL, {"count", path, "--filter", filter}))
      state.SkipWithError("dbftool failed");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    tool += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["plain_ms"] = plain * 1e3 / static_cast<double>(state.iterations());
  state.counters["x_plain"] = plain > 0 ? tool / plain : 0;
}

// What the filter num_reestr = '0012'and deleted <> '*' selects, by hand.
void BM_PlainPassEmployees(benchmark::State& state) {
  PlainCount(state, T::EmployeeTable(), T::EmployeeOffset("num_reestr"), "0012      ", T::EmployeeOffset("DELETED"));
}
BENCHMARK(BM_PlainPassEmployees)->Unit(benchmark::kMillisecond);

void BM_FilterAndCountEmployees(benchmark::State& state) {
  FilterAndCount(state, T::EmployeeTable(), "num_reestr = '0012'and deleted <> '*'");
}
BENCHMARK(BM_FilterAndCountEmployees)->Unit(benchmark::kMillisecond);

void BM_DataSetFilterCountEmployees(benchmark::State& state) {
  DataSetFilterCount(state, T::EmployeeTable(), "num_reestr = '0012'and deleted <> '*'");
}
BENCHMARK(BM_DataSetFilterCountEmployees)->Unit(benchmark::kMillisecond);

void BM_DbftoolFilterCountEmployees(benchmark::State& state) {
  ToolFilterCount(state, T::EmployeeTable(), "num_reestr = '0012'and deleted <> '*'", T::EmployeeOffset("num_reestr"),
                  "0012      ", T::EmployeeOffset("DELETED"));
}
BENCHMARK(BM_DbftoolFilterCountEmployees)->Unit(benchmark::kMillisecond)->UseManualTime();

// The exact count alone, with the filter already built: the walk's count,
// checked against the file's header and size.
void BM_ExactCountFiltered(benchmark::State& state) {
  const std::string& path = T::EmployeeTable();
  DBFObject t(path, true, false);
  t.SetAcceptDeleted(false);
  t.SetFilterWanted(true);
  t.SetFilter("num_reestr = '0012'and deleted <> '*'", false, true);
  std::int64_t visible = 0;
  for (auto _ : state) benchmark::DoNotOptimize(visible = t.ExactRecordCount());
  SetTableCounters(state, path, visible);
}
BENCHMARK(BM_ExactCountFiltered)->Unit(benchmark::kMillisecond);

// The exact count without a filter: every record is read (deleted ones skipped).
void BM_ExactCountAll(benchmark::State& state) {
  const std::string& path = T::EmployeeTable();
  DBFObject t(path, true, false);
  t.SetAcceptDeleted(false);
  std::int64_t visible = 0;
  for (auto _ : state) benchmark::DoNotOptimize(visible = t.ExactRecordCount());
  SetTableCounters(state, path, visible);
}
BENCHMARK(BM_ExactCountAll)->Unit(benchmark::kMillisecond);

// A case-insensitive partial Locate on LAST_NAME;FIRST_NAME that finds the
// last record.
void BM_LocateLastEmployee(benchmark::State& state) {
  const std::string& path = T::EmployeeTable();
  DBFObject t(path, true, false);
  t.SetAcceptDeleted(false);
  bool found = false;
  for (auto _ : state) {
    found = t.LocateRecord("LAST_NAME;FIRST_NAME", {"family100000", "iv"}, 0, true, true);
    benchmark::DoNotOptimize(found);
  }
  if (!found || t.RecNo() != T::kEmployees) state.SkipWithError("last record not found");
  SetTableCounters(state, path, found);
}
BENCHMARK(BM_LocateLastEmployee)->Unit(benchmark::kMillisecond);

void BM_PlainPassRows(benchmark::State& state) {
  PlainCount(state, T::RowTable(), T::RowOffset("PID"), "        17", -1);
}
BENCHMARK(BM_PlainPassRows)->Unit(benchmark::kMillisecond);

void BM_PidFilterAndCountRows(benchmark::State& state) { FilterAndCount(state, T::RowTable(), "pid = 17"); }
BENCHMARK(BM_PidFilterAndCountRows)->Unit(benchmark::kMillisecond);

void BM_DataSetPidFilterCountRows(benchmark::State& state) { DataSetFilterCount(state, T::RowTable(), "pid = 17"); }
BENCHMARK(BM_DataSetPidFilterCountRows)->Unit(benchmark::kMillisecond);

void BM_DbftoolPidFilterCountRows(benchmark::State& state) {
  ToolFilterCount(state, T::RowTable(), "pid = 17", T::RowOffset("PID"), "        17", -1);
}
BENCHMARK(BM_DbftoolPidFilterCountRows)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
