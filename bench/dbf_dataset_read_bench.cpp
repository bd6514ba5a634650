// Whole-table reads of the 100,000-record employee table (bench_tables.h),
// side by side in one run:
//   PlainDecode      large positioned reads, every field of every record
//                    decoded by hand (text trimmed and made UTF-8, numbers
//                    parsed, dates decoded): the yardstick;
//   DataSetGetValue  TDbfDataSet First/Next and Field::GetValue of every field;
//   DataSetWalk      First/Next alone (one positioned read per record, as the
//                    dataset reads while browsing);
//   DataSetAsString  First/Next and Field::AsString of every field;
//   ListReads        First/Next and the reads `dbftool list` makes: the
//                    texts where the record holds them (StoredTextSpan), the
//                    other fields through GetValue;
//   ListLines        the lines of `dbftool list TABLE` written in-process to
//                    a sink that drops them: the walk, the reads and the
//                    JSON; beside it a ListReads pass, so that "write_ms"
//                    (the difference) is the JSON writing alone;
//   DbftoolList      `dbftool list TABLE` run as a process, its JSON lines
//                    written to /dev/null: start, open, the read, the JSON;
//   DbftoolListCsv   `dbftool list TABLE --csv` likewise.
// The ratios to the yardstick are the counters "x_plain" of each benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench_process.h"
#include "bench/bench_tables.h"
#include "engine/dbf_dataset.h"
#include "engine/dbf_layout.h"
#include "tools/dbftool/record_lines.h"

namespace {

namespace T = bench_tables;

struct Decoder : T::PlainDecoder {
  Decoder() : PlainDecoder(T::EmployeeFieldSpecs()) {}
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One pass of the yardstick; its seconds.
double PlainDecodeSeconds(Decoder& decoder) {
  const std::string& table = T::EmployeeTable();
  const auto start = Clock::now();
  T::PlainPass(table, [&decoder](const char* record) {
    if (record[0] == ' ') decoder.Decode(record);
  });
  benchmark::DoNotOptimize(decoder.sum);
  return SecondsSince(start);
}

// Times pass() per iteration (manual time) with a yardstick pass run right
// before it, so that both meet the same machine load; x_plain is the ratio
// of the two totals.
// beside(), when given, runs between the two and its mean milliseconds are
// returned.
template <typename Pass>
double BesidePlain(benchmark::State& state, Pass pass, const std::function<void()>& beside = {}) {
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(T::EmployeeTable())) / 1e6;
  Decoder decoder;
  double plain = 0, besides = 0, measured = 0;
  for (auto _ : state) {
    plain += PlainDecodeSeconds(decoder);
    if (beside) {
      const auto start = Clock::now();
      beside();
      besides += SecondsSince(start);
    }
    const auto start = Clock::now();
    pass();
    const double seconds = SecondsSince(start);
    measured += seconds;
    state.SetIterationTime(seconds);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["plain_ms"] = plain * 1e3 / iterations;
  state.counters["x_plain"] = plain > 0 ? measured / plain : 0;
  return besides * 1e3 / iterations;
}

void BM_PlainDecode(benchmark::State& state) {
  BesidePlain(state, [decoder = Decoder()]() mutable { PlainDecodeSeconds(decoder); });
}
BENCHMARK(BM_PlainDecode)->Unit(benchmark::kMillisecond)->UseManualTime();

std::unique_ptr<TDbfDataSet> OpenEmployees() {
  const std::filesystem::path path(T::EmployeeTable());
  auto ds = std::make_unique<TDbfDataSet>();
  ds->SetDatabaseName(path.parent_path().string());
  ds->SetTableName(path.filename().string());
  ds->SetExactCount(true);
  ds->SetTranslateASCII(false);
  ds->Open();
  return ds;
}

// First/Next over the dataset, read(field) for every field of every record;
// the records visited.
template <typename Read>
std::int64_t ReadEveryField(TDbfDataSet& ds, Read read) {
  std::int64_t records = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    for (const data::Field* f : ds.Fields()) read(*f);
    ++records;
  }
  benchmark::DoNotOptimize(records);
  return records;
}

template <typename Read>
void DataSetPass(benchmark::State& state, Read read) {
  auto ds = OpenEmployees();
  std::int64_t records = 0;
  BesidePlain(state, [&] { records = ReadEveryField(*ds, read); });
  state.counters["records"] = static_cast<double>(records);
}

void GetValue(const data::Field& f) {
  data::Value v = f.GetValue();
  benchmark::DoNotOptimize(v);
}

void BM_DataSetGetValue(benchmark::State& state) { DataSetPass(state, GetValue); }
BENCHMARK(BM_DataSetGetValue)->Unit(benchmark::kMillisecond)->UseManualTime();

// First/Next alone: the record reads, no field.
void BM_DataSetWalk(benchmark::State& state) {
  DataSetPass(state, [](const data::Field&) {});
}
BENCHMARK(BM_DataSetWalk)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DataSetAsString(benchmark::State& state) {
  DataSetPass(state, [](const data::Field& f) {
    std::string text = f.AsString();
    benchmark::DoNotOptimize(text);
  });
}
BENCHMARK(BM_DataSetAsString)->Unit(benchmark::kMillisecond)->UseManualTime();

// The reads of `dbftool list` over the dataset.
std::int64_t ListReads(TDbfDataSet& ds) {
  std::vector<std::pair<const data::Field*, std::optional<DbfTextSpan>>> fields;
  for (const data::Field* f : ds.Fields()) fields.emplace_back(f, ds.StoredTextSpan(*f));
  std::int64_t records = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const std::string_view image = ds.RecordImage();
    for (const auto& [field, span] : fields) {
      if (span) {
        benchmark::DoNotOptimize(span->In(image));
      } else {
        GetValue(*field);
      }
    }
    ++records;
  }
  benchmark::DoNotOptimize(records);
  return records;
}

void BM_ListReads(benchmark::State& state) {
  auto ds = OpenEmployees();
  std::int64_t records = 0;
  BesidePlain(state, [&] { records = ListReads(*ds); });
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ListReads)->Unit(benchmark::kMillisecond)->UseManualTime();

// An output stream that drops what it is given and counts the bytes.
class NullSink : public std::streambuf {
 public:
  std::int64_t bytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += n;
    return n;
  }
  int overflow(int c) override {
    ++bytes;
    return traits_type::not_eof(c);
  }
};

void BM_ListLines(benchmark::State& state) {
  auto ds = OpenEmployees();
  NullSink sink;
  std::ostream out(&sink);
  const double readsMs = BesidePlain(
      state, [&] { dbftool::WriteRecordLines(*ds, dbftool::ListForm::Json, false, out); }, [&] { ListReads(*ds); });
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["reads_ms"] = readsMs;
  state.counters["write_ms"] = state.counters["plain_ms"] * state.counters["x_plain"] - readsMs;
  state.counters["out_MB"] = static_cast<double>(sink.bytes) / 1e6 / iterations;
}
BENCHMARK(BM_ListLines)->Unit(benchmark::kMillisecond)->UseManualTime();

// The whole tool: start, open, the dataset read, the JSON lines.
void BM_DbftoolList(benchmark::State& state) {
  BesidePlain(state, [&state] {
    if (!bench_process::Run(TALCARDS_DBFTOOL, {"list", T::EmployeeTable()})) state.SkipWithError("dbftool list failed");
  });
}
BENCHMARK(BM_DbftoolList)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DbftoolListCsv(benchmark::State& state) {
  BesidePlain(state, [&state] {
    if (!bench_process::Run(TALCARDS_DBFTOOL, {"list", T::EmployeeTable(), "--csv"}))
      state.SkipWithError("dbftool list --csv failed");
  });
}
BENCHMARK(BM_DbftoolListCsv)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
