// The register editor and its employee picker over large folders, offscreen.
// Each folder is written once per process through the application's own
// tables (the installation's empty tables, then the records).
//
//   register_editor_open/N    the editor made, prepared, a register of N rows
//                             loaded and the window shown (grid sorted, footer)
//   register_editor_save/N    the same register saved again: header rewritten,
//                             its N rows replaced (the row table restored
//                             between iterations, outside the timing)
//   picker_open/N             the picker made over N employees of one
//                             organization (among N/10 of another), filled
//                             from the employee table and shown
//   picker_read/N             the picker's reading alone (the employee table
//                             filtered and walked), as the yardstick of the above
//   picker_add/N/held         N marked employees added to a register of N
//                             rows: held = 0 all of them new, held = 1 all
//                             already in the register (every look-up a hit);
//                             the time grows with N, not with N x N
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "framework/seams/scripted_messages.h"
#include "registers/picker_source.h"
#include "registers/register_store.h"
#include "registers/ui/register_rows_grid.h"
#include "registers/ui/register_rows_model.h"
#include "registers/ui/unit_zpreestr_editor.h"
#include "registers/ui/unit_zpreestr_editor_add.h"

namespace {

namespace fs = std::filesystem;
namespace col = tables::col;

constexpr const char* kOrg = "0012";

std::string Name(const char* stem, int i) {
  char text[40];
  std::snprintf(text, sizeof text, "%s%06d", stem, i);
  return text;
}

std::string Account(int i) { return "40817810" + std::to_string(100000000000LL + i); }

std::vector<registers::RowInput> Rows(int n, const char* stem) {
  std::vector<registers::RowInput> rows;
  for (int i = 0; i < n; ++i)
    rows.push_back(
        {Name(stem, i), "ИВАН", "ПЕТРОВИЧ", Account(i), 1000.0 + i, i % 3 == 0 ? std::optional(50.0) : std::nullopt});
  return rows;
}

// A program folder: the installation's tables written by the table
// generator of this build, then the records.
class Folder {
 public:
  explicit Folder(const std::string& name)
      : dir_(fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)) {
    fs::create_directories(dir_);
    const std::string command = std::string("\"") + TALCARDS_GEN_TABLES + "\" \"" + dir_.string() + "\" >/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("table generator failed: " + command);
    dm.BindTables(Dir());
    dm.PointAtWorkingFiles();
  }
  ~Folder() {
    dm.VD_HEAD.Close();
    dm.VD_DATABASE.Close();
    dm.PS_DATABASE.Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Dir() const { return dir_.string() + "/"; }

  void AddEmployees(const char* org, int n, const char* stem) {
    TDbfDataSet& t = dm.PS_DATABASE;
    t.SetAutoFlush(false);
    t.Open();
    for (int i = 0; i < n; ++i) {
      t.Append();
      t.FieldByName(col::kNumReestrLower).SetAsString(org);
      t.FieldByName(col::kLastName).SetAsString(Name(stem, i));
      t.FieldByName(col::kFirstName).SetAsString("ИВАН");
      t.FieldByName(col::kSecondNam).SetAsString("ПЕТРОВИЧ");
      t.FieldByName(col::kNCard).SetAsString(Account(i));
      t.FieldByName(col::kCitizen).SetAsString("Р");
      t.FieldByName(col::kCknNum).SetAsString("MIR");
      t.Post();
    }
    t.Close();
    t.SetAutoFlush(true);
  }

  std::int32_t AddRegister(int rows) {
    registers::RegisterStore store(dm);
    return store.CreateRegister(kOrg, Header(), Rows(rows, "ФАМИЛИЯ")).id;
  }

  static registers::HeaderInput Header() {
    return {*data::Date::FromYmd(2025, 2, 5), "Заработная плата за январь 2025 г.", "1", "Р"};
  }

  core::DmTables dm;

 private:
  fs::path dir_;
};

std::unique_ptr<registers::Tform_zpreestr_editor> Editor(Folder& folder, widgets::Messages& messages) {
  auto editor = std::make_unique<registers::Tform_zpreestr_editor>(&messages);
  editor->Prepare(folder.Dir());
  editor->SetResidenceCode("Р");
  editor->SetEmployeeSource(&folder.dm.PS_DATABASE, kOrg);
  editor->SetLocked(false);
  return editor;
}

void register_editor_open(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Folder folder("bench-editor-open");
  const std::int32_t id = folder.AddRegister(n);
  widgets::ScriptedMessages messages;
  for (auto _ : state) {
    registers::Tform_zpreestr_editor editor(&messages);
    editor.Prepare(folder.Dir());
    editor.LoadRows(folder.dm, id);
    editor.SetResidenceCode("Р");
    editor.SetLocked(true);
    editor.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(editor.AmountSum());
  }
  state.counters["rows"] = n;
}
BENCHMARK(register_editor_open)->Arg(5000)->Unit(benchmark::kMillisecond);

void register_editor_save(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Folder folder("bench-editor-save");
  const std::int32_t id = folder.AddRegister(n);
  const fs::path rows = folder.Dir() + tables::files::kRows;
  const fs::path pristine = folder.Dir() + "pristine_rows.dbf";
  fs::copy_file(rows, pristine);
  widgets::ScriptedMessages messages;
  std::unique_ptr<registers::Tform_zpreestr_editor> editor = Editor(folder, messages);
  editor->LoadRows(folder.dm, id);
  for (auto _ : state) {
    state.PauseTiming();
    folder.dm.VD_DATABASE.Close();
    fs::copy_file(pristine, rows, fs::copy_options::overwrite_existing);
    state.ResumeTiming();
    registers::RegisterStore(folder.dm).RewriteRegister(id, editor->Header(), editor->Rows());
  }
  state.counters["rows"] = n;
}
BENCHMARK(register_editor_save)->Arg(5000)->Unit(benchmark::kMillisecond);

void picker_open(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Folder folder("bench-picker-open");
  folder.AddEmployees(kOrg, n, "ФАМИЛИЯ");
  folder.AddEmployees("0047", n / 10, "ДРУГОЙ");
  widgets::ScriptedMessages messages;
  std::unique_ptr<registers::Tform_zpreestr_editor> editor = Editor(folder, messages);
  for (auto _ : state) {
    registers::Tform_zpreestr_editor_add picker(*editor->cxGrid1, editor.get());
    picker.Fill(registers::ReadPickerEmployees(folder.dm.PS_DATABASE, kOrg, "Р"));
    picker.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(picker.memPS_DATABASE.RecordCount());
  }
  state.counters["listed"] = n;
}
BENCHMARK(picker_open)->Arg(50000)->Unit(benchmark::kMillisecond);

void picker_read(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Folder folder("bench-picker-read");
  folder.AddEmployees(kOrg, n, "ФАМИЛИЯ");
  folder.AddEmployees("0047", n / 10, "ДРУГОЙ");
  for (auto _ : state) benchmark::DoNotOptimize(registers::ReadPickerEmployees(folder.dm.PS_DATABASE, kOrg, "Р"));
  state.counters["listed"] = n;
}
BENCHMARK(picker_read)->Arg(50000)->Unit(benchmark::kMillisecond);

void picker_add(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool held = state.range(1) != 0;
  Folder folder("bench-picker-add");
  folder.AddEmployees(kOrg, n, held ? "ФАМИЛИЯ" : "НОВИКОВ");
  widgets::ScriptedMessages messages;
  std::unique_ptr<registers::Tform_zpreestr_editor> editor = Editor(folder, messages);
  registers::Tform_zpreestr_editor_add picker(*editor->cxGrid1, editor.get());
  picker.Fill(registers::ReadPickerEmployees(folder.dm.PS_DATABASE, kOrg, "Р"));
  picker.MarkAll(true);
  const std::vector<registers::RowInput> rows = Rows(n, "ФАМИЛИЯ");
  for (auto _ : state) {
    state.PauseTiming();
    editor->SetRows(rows);
    state.ResumeTiming();
    picker.AddMarked();
  }
  state.counters["rows_after"] = editor->RowCount();
}
BENCHMARK(picker_add)->Args({1000, 0})->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
