// The register printout drawn into a PDF file, as the editor's "PDF" button
// and talcards-cli print-register write it.
//
//   register_printout_pdf/N   a register of N rows (names, accounts, amounts,
//                             every third with a ВЗС amount) from its rows
//                             to the closed PDF file
// Counters: pages, and kb, the size of the file.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "registers/print/printout_layout.h"
#include "registers/print/printout_pdf.h"

namespace {

namespace fs = std::filesystem;

registers::RegisterPrintout Printout(int rows) {
  registers::RegisterPrintout p{"ООО «Уральские самоцветы»", "0012", *data::Date::FromYmd(2025, 2, 5), {}};
  const char* names[] = {"АЛЕКСЕЕВ АЛЕКСЕЙ ВИКТОРОВИЧ", "БОРИСОВА НАДЕЖДА АЛЕКСАНДРОВНА",
                         "КОНСТАНТИНОПОЛЬСКИЙ ВЛАДИСЛАВ ВЛАДИМИРОВИЧ", "ЯКОВЛЕВА ЕЛЕНА СЕРГЕЕВНА"};
  for (int i = 0; i < rows; ++i) {
    std::string account = "40817810" + std::to_string(100000000000LL + i);
    p.rows.push_back({names[i % 4], account, 1000.0 + i * 17.35, i % 3 == 0 ? 250.5 : 0});
  }
  return p;
}

void register_printout_pdf(benchmark::State& state) {
  const registers::RegisterPrintout printout = Printout(static_cast<int>(state.range(0)));
  const fs::path file = fs::temp_directory_path() / ("register-printout-bench-" + std::to_string(getpid()) + ".pdf");
  for (auto _ : state) registers::WriteRegisterPdf(file.string(), printout);
  state.counters["pages"] = static_cast<double>(registers::printout::Paginate(static_cast<int>(state.range(0))).size());
  state.counters["kb"] = static_cast<double>(fs::file_size(file)) / 1024;
  fs::remove(file);
}
BENCHMARK(register_printout_pdf)->Arg(60)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
