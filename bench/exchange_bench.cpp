// The bank exchange services on the program's table files: the import of a
// bank answer into an organization that already has 10,000 employees, the
// card-opening export of 10,000 employees and the crediting export of a
// register of 10,000 rows. The program folders are made by the table
// generator of this build (tools/gen_tables/gen_tables beside bench/).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/main_data.h"
#include "exchange/bank_import.h"
#include "exchange/card_register.h"
#include "exchange/credit_register.h"
#include "exchange/exchange_layout.h"
#include "exchange/main_data_exchange.h"
#include "framework/data/cp1251.h"
#include "framework/seams/console_messages.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCount = 10000;

class NullSink : public core::InfoSink {
 public:
  void AddInfoLine(const std::string&) override {}
};

std::ostream& NullStream() {
  static std::ofstream null("/dev/null");
  return null;
}

// A folder of this process's own (two runs at once must not share one),
// empty; every such folder is removed when the process ends.
fs::path OwnFolder(const std::string& name) {
  static struct Owned {
    std::set<fs::path> dirs;
    ~Owned() {
      std::error_code ec;
      for (const fs::path& d : dirs) fs::remove_all(d, ec);
    }
  } owned;
  fs::path dir = fs::temp_directory_path() / ("exchange_bench_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(dir);
  owned.dirs.insert(dir);
  return dir;
}

// A fresh program folder (tables as installed, TO_BANK, FROM_BANK).
fs::path NewProgramFolder(const std::string& name) {
  fs::path dir = OwnFolder(name);
  fs::create_directories(dir / "TO_BANK");
  fs::create_directories(dir / "FROM_BANK");
  fs::path generator =
      fs::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "gen_tables" / "gen_tables";
  if (std::system((generator.string() + " '" + dir.string() + "' > /dev/null").c_str()) != 0)
    throw std::runtime_error("the table generator failed: " + generator.string());
  return dir;
}

// A bank answer for organization 0012: employee i with its account when
// `accounts`, every field of the layout filled.
fs::path Answer(const fs::path& dir, bool accounts) {
  std::string text =
      "CUS0001TL\r\nНомер реестра;0012\r\nНазвание предприятия;ООО Ромашка\r\n"
      "-----------------------------------------------\r\n";
  for (int i = 0; i < kCount; ++i) {
    std::string n = std::to_string(i);
    std::string account = accounts ? std::string(20 - n.size(), '4') + n : "";
    text += "MIR^ФАМИЛИЯ" + n + "^ИВАН^ПЕТРОВИЧ^М^05/03/1980^г. Екатеринбург^Р^643^Р^6501^" + n +
            "^01/02/2003^ОВД №5^IVAN^FAMILIA^66^Район^Екатеринбург^г^^ул^Ленина^5^^" + n +
            "^9120000000^11223344595^660-001^" + account + "^\r\n";
  }
  fs::path file = dir / "FROM_BANK" / (accounts ? "answer.txt" : "register.txt");
  std::ofstream(file, std::ios::binary) << cp1251::FromUtf8(text);
  return file;
}

struct Services {
  explicit Services(const fs::path& dir)
      : main(dir.string() + "/"), data(main), messages(NullStream(), true), ctx{dir / "TO_BANK",
                                                                                core::CodePage::Dos,
                                                                                sink,
                                                                                messages,
                                                                                core::SystemClock(),
                                                                                {}} {}
  core::MainData main;
  exchange::MainDataExchange data;
  NullSink sink;
  widgets::ConsoleMessages messages;
  exchange::ExchangeContext ctx;
};

// A folder whose organization 0012 has 10,000 employees without accounts;
// made once and copied for each run.
const fs::path& FilledFolder() {
  static const fs::path dir = [] {
    fs::path d = NewProgramFolder("filled");
    Services s(d);
    exchange::ImportFromFile(Answer(d, false), s.data, s.ctx);
    return d;
  }();
  return dir;
}

fs::path CopyOf(const fs::path& from, const std::string& name) {
  fs::path to = OwnFolder(name);
  fs::copy(from, to, fs::copy_options::recursive);
  return to;
}

// Imports the answer into a fresh copy of the filled folder per iteration;
// what the import did is checked by `expected` (outside the timing).
template <typename Check>
void TimeImports(benchmark::State& state, const fs::path& answer, Check expected) {
  for (auto _ : state) {
    state.PauseTiming();
    fs::path dir = CopyOf(FilledFolder(), "import");
    {
      Services s(dir);
      state.ResumeTiming();
      exchange::ImportResult r = exchange::ImportFromFile(answer, s.data, s.ctx);
      state.PauseTiming();
      if (!expected(r)) state.SkipWithError("the import did not do what the answer asks");
    }
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// 10,000 lines that each match one of the 10,000 employees and bring its
// account: 10,000 updates.
void BM_ImportAnswerIntoTenThousandEmployees(benchmark::State& state) {
  TimeImports(state, Answer(FilledFolder(), true), [](const exchange::ImportResult& r) { return r.updates == kCount; });
}
BENCHMARK(BM_ImportAnswerIntoTenThousandEmployees)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10,000 new employees (another first name) added to an organization that has 10,000.
void BM_ImportTenThousandNewEmployees(benchmark::State& state) {
  fs::path answer = Answer(FilledFolder(), true);
  std::string bytes;
  {
    std::ifstream in(answer, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string from = cp1251::FromUtf8("^ИВАН^"), to = cp1251::FromUtf8("^ПЁТР^");
  for (size_t p = bytes.find(from); p != std::string::npos; p = bytes.find(from, p + to.size()))
    bytes.replace(p, from.size(), to);
  std::ofstream(answer, std::ios::binary | std::ios::trunc) << bytes;
  TimeImports(state, answer, [](const exchange::ImportResult& r) { return r.added == kCount; });
}
BENCHMARK(BM_ImportTenThousandNewEmployees)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CardExportOfTenThousandEmployees(benchmark::State& state) {
  Services s(FilledFolder());
  data::MemTable staging;
  exchange::DefineCardStaging(staging);
  for (auto _ : state) {
    exchange::CardExportResult r = exchange::ExportCardRegister(s.data, staging, false, s.ctx);
    if (r.count != kCount) state.SkipWithError("not every employee was written");
  }
  staging.Close();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CardExportOfTenThousandEmployees)->Unit(benchmark::kMillisecond);

// A register of 10,000 rows among 20,000 rows of the row table.
void BM_CreditExportOfTenThousandRows(benchmark::State& state) {
  static const fs::path dir = [] {
    fs::path d = NewProgramFolder("credit");
    core::MainData main(d.string() + "/");
    core::DmTables& dm = main.Dm();
    dm.PS_OPTIONS.Append();
    dm.PS_OPTIONS.FieldByName("CNUMBERORG").SetAsString("0012");
    dm.PS_OPTIONS.FieldByName("CNAMEORG").SetAsString("ООО Ромашка");
    dm.PS_OPTIONS.Post();
    main.RefreshOrganizationViews();
    dm.VD_DATABASE.Open();
    for (int i = 1; i <= 2 * kCount; ++i) {
      dm.VD_DATABASE.Append();
      dm.VD_DATABASE.FieldByName("ID").SetAsInteger(i);
      dm.VD_DATABASE.FieldByName("PID").SetAsInteger(i % 2 ? 1 : 2);
      dm.VD_DATABASE.FieldByName("NCARD").SetAsString("40817810000000000017");
      dm.VD_DATABASE.FieldByName("LAST_NAME").SetAsString("ФАМИЛИЯ" + std::to_string(i));
      dm.VD_DATABASE.FieldByName("FIRST_NAME").SetAsString("ИВАН");
      dm.VD_DATABASE.FieldByName("SUMMA").SetAsFloat(1500.5);
      dm.VD_DATABASE.Post();
    }
    main.VD_HEAD.AppendRecord({});
    main.VD_HEAD.Edit();
    main.VD_HEAD.FieldByName("ID").SetAsInteger(1);
    main.VD_HEAD.FieldByName("INUMBER").SetAsInteger(1);
    main.VD_HEAD.FieldByName("NUM_REESTR").SetAsString("0012");
    main.VD_HEAD.FieldByName("SUMMA").SetAsFloat(1500.5 * kCount);
    main.VD_HEAD.Post();
    return d;
  }();
  Services s(dir);
  exchange::Organization org{"0012", "ООО Ромашка"};
  for (auto _ : state) {
    exchange::CreditExportResult r =
        exchange::ExportCreditRegister(s.main.VD_HEAD, s.main.Dm().VD_DATABASE, org, s.ctx);
    if (r.rows != kCount) state.SkipWithError("not every row was written");
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CreditExportOfTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
