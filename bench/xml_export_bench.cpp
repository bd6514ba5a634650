// The XML crediting list of a register of 50,000 rows: the whole export as
// the journal's command runs it (rows staged from the row table, the
// document written, encoded to windows-1251 or UTF-8, put in TO_BANK and
// recorded), and the writer alone on a staged list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/identifiers.h"
#include "core/new_tables.h"
#include "core/org_xml_details.h"
#include "exchange/credit_register.h"
#include "exchange/xml/wages_writer.h"
#include "framework/data/mem_table.h"
#include "framework/seams/console_messages.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 50000;

class NullSink : public core::InfoSink {
 public:
  void AddInfoLine(const std::string&) override {}
};

// Tries the ten possible last digits in turn and returns the first 20-digit number that
// core::IsValidAccount accepts, so the fixtures carry accounts that pass the check without a check
// digit worked out by hand. If none is accepted the result is an empty string, which callers here
// do not test.
std::string ValidAccount(const std::string& first19) {
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return "";
}

// A program folder of this process with the organization's details, removed
// when the process ends.
struct Folder {
  Folder() : dir(fs::temp_directory_path() / ("xml_export_bench_" + std::to_string(::getpid()))) {
    // Clears whatever an earlier process with the same id left behind, so the tables below start
    // from nothing.
    fs::remove_all(dir);
    // Creates the program folder and TO_BANK inside it in one call; the tables and the details
    // saved next need the folder to exist.
    fs::create_directories(dir / "TO_BANK");
    core::CreateMissingTables(dir);
    core::SaveOrgXmlDetails(
        dir.string() + "/", "0012",
        {"7707083893", "773601001", ValidAccount("4070281000000000001"), "ЗП-1", *data::Date::FromYmd(2023, 5, 17)});
  }
  ~Folder() {
    // With an error code a failed removal is ignored instead of being thrown out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

// The register held in memory: one header record and kRows rows. Each row's PID is 1, the ID of
// that header, which ties the two tables together.
struct Register {
  Register() {
    // Only the first entry spells out std::tuple: the list's element type is deduced from it and
    // the other braces convert to that type. AppendRecord below gives its values in this same
    // field order.
    for (auto [name, type, width] : {std::tuple{"ID", data::FieldType::Integer, 0},
                                     {"DDATE_EXP", data::FieldType::String, 19},
                                     {"DDATE", data::FieldType::Date, 0},
                                     {"INUMBER", data::FieldType::Integer, 0},
                                     {"NUM_REESTR", data::FieldType::String, 10},
                                     {"PRSN_COUNT", data::FieldType::Integer, 0},
                                     {"CITIZEN", data::FieldType::String, 1},
                                     {"COMMENT", data::FieldType::String, 255},
                                     {"KVD", data::FieldType::String, 20},
                                     {"SUMMA", data::FieldType::Float, 0}})
      header.AddFieldDef(name, type, width);
    header.Open();
    // The total agrees with the rows: 50,000 rows of 1500.5 make 75,025,000.
    header.AppendRecord({int64_t(1), "", *data::Date::FromYmd(2024, 1, 30), int64_t(1), "0012", int64_t(kRows), "Р",
                         "Заработная плата", "1", 1500.5 * kRows});
    for (auto [name, type, width] : {std::tuple{"ID", data::FieldType::Integer, 0},
                                     {"PID", data::FieldType::Integer, 0},
                                     {"NCARD", data::FieldType::String, 20},
                                     {"LAST_NAME", data::FieldType::String, 20},
                                     {"FIRST_NAME", data::FieldType::String, 20},
                                     {"SECOND_NAM", data::FieldType::String, 20},
                                     {"SUMMA", data::FieldType::Float, 0},
                                     {"VZS", data::FieldType::Float, 0}})
      rows.AddFieldDef(name, type, width);
    rows.Open();
    // Found once and shared by all rows, which keeps the digit search out of the loop.
    const std::string account = ValidAccount("4081781000000000001");
    // Every tenth row gets a VZS of 100, so 5,000 of the 50,000 have one. The longest surname,
    // ФАМИЛИЯ50000, has 12 characters and fits the field's 20.
    for (int i = 1; i <= kRows; ++i)
      rows.AppendRecord({int64_t(i), int64_t(1), account, "ФАМИЛИЯ" + std::to_string(i), "ИВАН", "ПЕТРОВИЧ", 1500.5,
                         i % 10 ? 0.0 : 100.0});
  }
  data::MemTable header, rows;
};

void BM_XmlCreditExportOfFiftyThousandRows(benchmark::State& state) {
  // Folder and register are built before the timed loop, so their set-up is not measured.
  Folder folder;
  Register reg;
  NullSink sink;
  std::ofstream null("/dev/null");
  widgets::ConsoleMessages messages(null, true);
  exchange::ExchangeContext ctx{folder.dir / "TO_BANK", core::CodePage::Windows, sink, messages};
  ctx.format = core::ExportFormat::Xml;
  // Argument 0 selects windows-1251 and 1 selects UTF-8; the label set at the end follows the same
  // rule.
  ctx.xmlEncoding = state.range(0) ? core::XmlEncoding::Utf8 : core::XmlEncoding::Windows1251;
  const exchange::Organization org{"0012", "ООО Ромашка"};
  for (auto _ : state) {
    const exchange::CreditExportResult r = exchange::ExportCreditRegister(reg.header, reg.rows, org, ctx);
    if (r.rows != kRows) state.SkipWithError("not every row was written");
    // Deleting the exported file is left out of the timing, and it keeps files from piling up in
    // TO_BANK over the iterations.
    state.PauseTiming();
    fs::remove(r.file);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetLabel(state.range(0) ? "utf-8" : "windows-1251");
}
BENCHMARK(BM_XmlCreditExportOfFiftyThousandRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_XmlCreditWriterAlone(benchmark::State& state) {
  // No program folder is needed here: staging happens once, before the loop, and only the building
  // of the document is timed.
  Register reg;
  const exchange::CreditList list =
      exchange::StageCreditList(reg.header, reg.rows, exchange::Organization{"0012", "ООО Ромашка"});
  const exchange::xml::DocumentHeader head{
      {"7707083893", "", ValidAccount("4070281000000000001"), "ЗП-1", *data::Date::FromYmd(2023, 5, 17)},
      "00000000-0000-0000-0000-000000000000",
      std::chrono::year_month_day(std::chrono::year(2024), std::chrono::month(1), std::chrono::day(31)),
      "046500999"};
  size_t bytes = 0;
  // Keeping the size puts each document to use and supplies the bytes counter; the input never
  // changes between iterations.
  for (auto _ : state) bytes = exchange::xml::CreditListXml(list, head, core::XmlEncoding::Windows1251).size();
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_XmlCreditWriterAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
