// The main window over large folders: shown with its three lists filled,
// switching between two large organizations, mark all, and the process's
// memory with those lists open. Each folder is written once per process:
// every table of the catalogue empty, then the employees and organizations.
//
//   main_window_show            100,000 working employees of one organization
//                               and 10,000 archived: from the show sequence's
//                               start to the lists filled
//   main_data_open              the same folder, the data side alone (the
//                               show sequence's table steps, no lists)
//   main_window_switch          two organizations of 50,000 employees each:
//                               one change of the selector (views refreshed)
//   main_window_mark_all        "Выделить все" then "Снять всё выделение" over
//                               10,000 employees (each iteration both)
// Counters: rss_mb, the resident memory after the window is shown.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/catalog/table_catalog.h"
#include "core/main_data.h"
#include "core/unit_dm.h"
#include "engine/dbf_dataset.h"
#include "engine/dbf_layout.h"
#include "framework/widgets/lookup_box.h"
#include "framework/seams/scripted_messages.h"
#include "mainwindow/unit_main.h"

namespace {

namespace fs = std::filesystem;
namespace L = dbf_layout;

std::vector<L::FieldSpec> Specs(const tables::TableSchema& schema) {
  std::vector<L::FieldSpec> specs;
  for (const tables::Column& c : schema.columns) specs.push_back({c.name, c.DbfType(), c.width, c.decimals});
  return specs;
}

struct EmployeeBlock {
  const char* org;
  int count;
  bool archived;
};

// Writes the employee table with the blocks' records in order (names
// FAMILYnnnnnn, every record its own name), one write per record.
void WriteEmployees(const fs::path& file, const std::vector<EmployeeBlock>& blocks) {
  const tables::TableSchema& schema = *tables::FindTable(tables::files::kEmployees);
  const std::vector<L::FieldSpec> specs = Specs(schema);
  std::string image = L::BuildTableImage(L::kVersionDb3, specs);
  image.pop_back();
  int length = 1;
  std::vector<int> offsets;
  for (const L::FieldSpec& f : specs) offsets.push_back(length), length += f.width;
  auto offset = [&](const char* name) {
    for (size_t i = 0; i < specs.size(); ++i)
      if (specs[i].name == name) return offsets[i];
    throw std::logic_error(name);
  };
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << image;
  std::string record(static_cast<size_t>(length), ' ');
  int n = 0;
  for (const EmployeeBlock& b : blocks) {
    for (int i = 0; i < b.count; ++i) {
      std::fill(record.begin(), record.end(), ' ');
      char text[32];
      std::snprintf(text, sizeof text, "FAMILY%06d", ++n);
      record.replace(offset("LAST_NAME"), std::strlen(text), text);
      record.replace(offset("FIRST_NAME"), 4, "IVAN");
      record.replace(offset("SECOND_NAM"), 9, "PETROVICH");
      record.replace(offset("BIRTHDAY"), 8, "19800101");
      record.replace(offset("PHONE1"), 10, "9120000000");
      record.replace(offset("CITIZEN"), 1, "\xd0");  // "Р" in 1251
      record.replace(offset("NCARD"), 20, "40817810000000000001");
      record.replace(offset("num_reestr"), std::strlen(b.org), b.org);
      if (b.archived) record[offset("DELETED")] = '*';
      out << record;
    }
  }
  out << static_cast<char>(L::kEndOfFile);
  out.close();
  // The record count in the header.
  const int fd = ::open(file.c_str(), O_RDWR);
  unsigned char count[4];
  L::PutU32(count, static_cast<std::uint32_t>(n));
  if (fd < 0 || ::pwrite(fd, count, 4, L::kOffRecordCount) != 4) throw std::runtime_error("header");
  ::close(fd);
}

// A program folder: every catalogue table empty, then the employees and
// the organizations (number, name).
class Folder {
 public:
  Folder(const std::string& name, const std::vector<EmployeeBlock>& employees,
         const std::vector<std::pair<const char*, const char*>>& orgs)
      : dir_(fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)) {
    fs::create_directories(dir_);
    for (const tables::TableSchema& t : tables::AllTables())
      std::ofstream(dir_ / t.file, std::ios::binary) << L::BuildTableImage(L::kVersionDb3, Specs(t));
    WriteEmployees(dir_ / tables::files::kEmployees, employees);
    TDbfDataSet o;
    core::ApplyTableSettings(o);
    o.SetDatabaseName(dir_.string());
    o.SetTableName(tables::files::kOrganizations);
    o.Open();
    for (auto [number, title] : orgs) {
      o.Append();
      o.FieldByName(tables::col::kCNumberOrg).SetAsString(number);
      o.FieldByName(tables::col::kCNameOrg).SetAsString(title);
      o.Post();
    }
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Dir() const { return dir_.string() + "/"; }

 private:
  fs::path dir_;
};

// The main window shown over a folder, as the program starts it.
class Window {
 public:
  explicit Window(const Folder& folder) {
    core::Tdm::Options options;
    options.programDir = folder.Dir();
    options.updateHost = "127.0.0.1";
    options.updatePort = 9;  // discard: nothing listens, the check fails at once
    form_ = std::make_unique<mainwindow::Tform_main>(&messages_);
    dm_ = std::make_unique<core::Tdm>(messages_, options);
    form_->SetDataModule(dm_.get());
  }
  ~Window() {
    form_.reset();
    dm_.reset();
  }
  void Show() {
    form_->resize(1366, 768);
    form_->show();
    QApplication::processEvents();
  }
  mainwindow::Tform_main& Form() { return *form_; }

 private:
  widgets::ScriptedMessages messages_;
  std::unique_ptr<mainwindow::Tform_main> form_;
  std::unique_ptr<core::Tdm> dm_;
};

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

void main_window_show(benchmark::State& state) {
  static Folder folder("bench-show", {{"0012", 100000, false}, {"0012", 10000, true}}, {{"0012", "Большая"}});
  for (auto _ : state) {
    Window window(folder);
    window.Show();
    state.PauseTiming();
    state.counters["rss_mb"] = ResidentMegabytes();
    state.counters["rows"] = window.Form().Data()->PS_DATABASE1.RecordCount();
    state.ResumeTiming();
  }
}
BENCHMARK(main_window_show)->Unit(benchmark::kMillisecond);

// The data side alone on the same folder: the show sequence's table steps
// (views opened and filtered), without lists.
void main_data_open(benchmark::State& state) {
  static Folder folder("bench-show", {{"0012", 100000, false}, {"0012", 10000, true}}, {{"0012", "Большая"}});
  for (auto _ : state) core::MainData data(folder.Dir());
}
BENCHMARK(main_data_open)->Unit(benchmark::kMillisecond);

void main_window_switch(benchmark::State& state) {
  static Folder folder("bench-switch", {{"0012", 50000, false}, {"0047", 50000, false}},
                       {{"0012", "Первая"}, {"0047", "Вторая"}});
  Window window(folder);
  window.Show();
  widgets::LookupBox* selector = window.Form().Widgets().lcbPS_OPTIONS;
  const QString names[] = {QString::fromUtf8("Вторая"), QString::fromUtf8("Первая")};
  int next = 0;
  for (auto _ : state) selector->SetText(names[next++ % 2]);
  state.counters["rss_mb"] = ResidentMegabytes();
}
BENCHMARK(main_window_switch)->Unit(benchmark::kMillisecond);

void main_window_mark_all(benchmark::State& state) {
  static Folder folder("bench-mark", {{"0012", 10000, false}}, {{"0012", "Ромашка"}});
  Window window(folder);
  window.Show();
  const mainwindow::MainActions& actions = window.Form().Actions();
  for (auto _ : state) {
    actions.PersonalCheckAll->trigger();
    actions.PersonalUnCheckAll->trigger();
  }
}
BENCHMARK(main_window_mark_all)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
