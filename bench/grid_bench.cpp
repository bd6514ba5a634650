// The grid's model and proxy over the 100,000-record employee table
// (bench_tables.h) with Cyrillic family names, as the employee lists show it:
//   Snapshot          reading every visible record (9 shown columns, the
//                     calculated mark among them, and 2 hidden) from a
//                     TDbfDataSet;
//   SnapshotFiltered  the same through the employee view's filter;
//   SortByName        re-sorting the rows by the family name (collation
//                     keys already made), ascending and descending in turn;
//   ReadAndSort       a reading followed by the first sort, which makes the
//                     name column's keys;
//   FilterRow         narrowing the sorted rows by a text in the name
//                     column's filter box.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/bench_tables.h"
#include "engine/dbf_dataset.h"
#include "engine/dbf_layout.h"
#include "framework/data/cp1251.h"
#include "framework/widgets/dataset_model.h"
#include "framework/widgets/grid_proxy.h"

namespace {

namespace T = bench_tables;

constexpr int kName = 1;

// A copy of the employee table whose LAST_NAME holds Russian family names
// (1251 bytes), 400 different ones spread over the records.
const std::string& CyrillicEmployeeTable() {
  static const std::string path = [] {
    const std::string& source = T::EmployeeTable();
    std::ifstream in(source, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t headerLength = dbf_layout::GetU16(header + dbf_layout::kOffHeaderLength);
    const size_t recordLength = dbf_layout::GetU16(header + dbf_layout::kOffRecordLength);
    const char* stems[] = {"Иван",   "Петр",  "Сидор", "Ёлк",  "Елисе", "Жук",    "Кузнец", "Смирн", "Орл",  "Бел",
                           "Соколь", "Попов", "Лебед", "Козл", "Новик", "Морозь", "Волк",   "Зайц",  "Павл", "Семён"};
    const char* endings[] = {"ов",   "ова", "ин", "ина", "ев", "ева", "ский", "ская", "енко", "ук",
                             "ович", "ых",  "ан", "ян",  "ец", "ко",  "ик",   "ёв",   "иков", "анов"};
    const int offset = T::EmployeeOffset("LAST_NAME");
    for (size_t i = 0; headerLength + (i + 1) * recordLength <= bytes.size(); ++i) {
      const size_t k = (i * 7919) % 400;
      std::string name = cp1251::FromUtf8(std::string(stems[k % 20]) + endings[k / 20]);
      name.resize(26, ' ');
      bytes.replace(headerLength + i * recordLength + offset, name.size(), name);
    }
    const std::string out =
        (std::filesystem::temp_directory_path() / ("bench-grid-" + std::to_string(::getpid()) + ".dbf")).string();
    std::ofstream(out, std::ios::binary | std::ios::trunc) << bytes;
    static struct Remove {
      std::string path;
      ~Remove() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
      }
    } remove{out};
    return out;
  }();
  return path;
}

std::vector<widgets::GridColumn> EmployeeColumns() {
  std::vector<widgets::GridColumn> columns;
  columns.push_back({.caption = " ", .fieldName = "SELECTED_CALC", .checkBox = true, .sortable = false});
  for (const char* field :
       {"LAST_NAME", "FIRST_NAME", "SECOND_NAM", "PHONE1", "BIRTHDAY", "CITIZEN", "CKN_NUM", "NCARD"})
    columns.push_back({.caption = field, .fieldName = field});
  columns.push_back({.fieldName = "SELECTED", .hidden = true});
  columns.push_back({.fieldName = "DELETED", .hidden = true});
  return columns;
}

// The employee view over the Cyrillic table, open, with the model on it.
struct EmployeeGrid {
  explicit EmployeeGrid(const char* filter = nullptr) {
    const std::filesystem::path file = CyrillicEmployeeTable();
    table.SetDatabaseName(file.parent_path().string());
    table.SetTableName(file.filename().string());
    table.SetTranslateASCII(false);
    table.SetExactCount(true);
    table.AddCalcField("SELECTED_CALC", data::FieldType::Integer);
    table.OnCalcFields = [](data::DataSet& ds) {
      ds.FieldByName("SELECTED_CALC").SetAsInteger(ds.FieldByName("SELECTED").AsString() == "*" ? 1 : 0);
    };
    if (filter) {
      table.SetFilter(filter);
      table.SetFiltered(true);
    }
    table.Open();
    model.SetDataSet(&table, EmployeeColumns());
    proxy.SetModel(&model);
  }

  TDbfDataSet table;
  widgets::DataSetModel model;
  widgets::GridProxy proxy;
};

void SetRows(benchmark::State& state, int rows) { state.counters["rows"] = rows; }

void BM_Snapshot(benchmark::State& state) {
  EmployeeGrid grid;
  for (auto _ : state) grid.model.Reload();
  SetRows(state, grid.model.rowCount());
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

void BM_SnapshotFiltered(benchmark::State& state) {
  EmployeeGrid grid("num_reestr = '0012'and deleted <> '*'");
  for (auto _ : state) grid.model.Reload();
  SetRows(state, grid.model.rowCount());
}
BENCHMARK(BM_SnapshotFiltered)->Unit(benchmark::kMillisecond);

void BM_SortByName(benchmark::State& state) {
  EmployeeGrid grid;
  grid.proxy.SetSortOrder({{kName, Qt::AscendingOrder}});
  bool descending = false;
  for (auto _ : state) {
    descending = !descending;
    grid.proxy.SetSortOrder({{kName, descending ? Qt::DescendingOrder : Qt::AscendingOrder}});
    benchmark::DoNotOptimize(grid.proxy.index(0, kName));  // the proxy sorts when first asked
  }
  SetRows(state, grid.proxy.rowCount());
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);

void BM_ReadAndSort(benchmark::State& state) {
  EmployeeGrid grid;
  grid.proxy.SetSortOrder({{kName, Qt::AscendingOrder}});
  for (auto _ : state) {
    grid.model.Reload();
    benchmark::DoNotOptimize(grid.proxy.index(0, kName));  // sorting makes the name keys
  }
  SetRows(state, grid.proxy.rowCount());
}
BENCHMARK(BM_ReadAndSort)->Unit(benchmark::kMillisecond);

void BM_FilterRow(benchmark::State& state) {
  EmployeeGrid grid;
  grid.proxy.SetSortOrder({{kName, Qt::AscendingOrder}});
  const QString text = QStringLiteral("ёлк");
  int shown = 0;
  for (auto _ : state) {
    grid.proxy.SetFilterText(kName, text);
    shown = grid.proxy.rowCount();
    state.PauseTiming();
    grid.proxy.SetFilterText(kName, QString());
    benchmark::DoNotOptimize(grid.proxy.rowCount());
    state.ResumeTiming();
  }
  SetRows(state, shown);
}
BENCHMARK(BM_FilterRow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
