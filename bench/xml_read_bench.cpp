// The XML exchange's reader: a payroll crediting list of 50,000 rows (code
// page 1251, as payroll software writes it) read with every check, and the
// peak memory of reading a list of about 100 MB, measured in a child
// process of its own (its peak resident size, reported as peak_mib next to
// the file's size as file_mib).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/identifiers.h"
#include "exchange/xml/payroll_list.h"
#include "framework/data/cp1251.h"

namespace {

namespace fs = std::filesystem;

std::string Account(int i) {
  std::string first19 = "4081781000" + std::to_string(100000000 + i);
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return first19 + "0";
}

// Writes a payroll list of rows rows to file, streamed; gives its size.
std::uintmax_t WritePayroll(const fs::path& file, int rows) {
  std::ofstream out(file, std::ios::binary);
  out << cp1251::FromUtf8(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<СчетаПК xmlns=\"http://v8.1c.ru/edi/"
      "edi_stnd/109\" НомерРеестра=\"1\" ДатаРеестра=\"2026-01-23\">\n<ЗачислениеЗарплаты>\n");
  std::int64_t total = 0;
  for (int i = 1; i <= rows; ++i) {
    const std::int64_t kopecks = 100000 + i % 9000;
    total += kopecks;
    out << cp1251::FromUtf8("<Сотрудник Нпп=\"" + std::to_string(i) +
                            "\"><Фамилия>Константинопольский</Фамилия><Имя>Александр</Имя><Отчество>Владимирович"
                            "</Отчество><ОтделениеБанка/><ЛицевойСчет>" +
                            Account(i % 1000) + "</ЛицевойСчет><Сумма>" + std::to_string(kopecks / 100) + "." +
                            std::to_string(10 + kopecks % 90) + "</Сумма></Сотрудник>\n");
    total += (10 + kopecks % 90) - kopecks % 100;
  }
  out << cp1251::FromUtf8(
      "</ЗачислениеЗарплаты>\n<КодВидаДохода>1</КодВидаДохода>\n<КонтрольныеСуммы>"
      "<КоличествоЗаписей>" +
      std::to_string(rows) + "</КоличествоЗаписей><СуммаИтого>" + std::to_string(total / 100) + "." +
      (total % 100 < 10 ? "0" : "") + std::to_string(total % 100) + "</СуммаИтого></КонтрольныеСуммы>\n</СчетаПК>\n");
  out.close();
  return fs::file_size(file);
}

fs::path TempFile(const std::string& name) {
  return fs::temp_directory_path() / ("xml_read_bench_" + std::to_string(::getpid()) + "_" + name);
}

void BM_ReadPayrollList50k(benchmark::State& state) {
  const fs::path file = TempFile("50k.xml");
  WritePayroll(file, 50000);
  for (auto _ : state) {
    exchange::xml::PayrollList list = exchange::xml::ReadPayrollList(file);
    benchmark::DoNotOptimize(list.rows.data());
    if (list.rows.size() != 50000) state.SkipWithError("rows lost");
  }
  fs::remove(file);
}
BENCHMARK(BM_ReadPayrollList50k)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryReading100MB(benchmark::State& state) {
  const fs::path file = TempFile("100mb.xml");
  const std::uintmax_t size = WritePayroll(file, 500000);
  double peakMib = 0;
  for (auto _ : state) {
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        exchange::xml::ReadPayrollList(file);
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the child failed to read the file");
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    peakMib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // the largest child's so far
  }
  state.counters["file_mib"] = static_cast<double>(size) / (1024.0 * 1024.0);
  state.counters["peak_mib"] = peakMib;
  fs::remove(file);
}
BENCHMARK(BM_PeakMemoryReading100MB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
