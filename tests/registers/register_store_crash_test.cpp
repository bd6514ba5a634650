// A register writer killed at random moments: a child process rewrites,
// creates and deletes registers through the register store in a loop until
// it is killed with SIGKILL, a seeded random time after its first write.
// After every kill the program's start runs on the folder, and then every
// register is whole: the rows under each header are exactly the rows of the
// version its purpose names, its count and total are theirs, and no row is
// left without its header. Every register is so either as it was before the
// write the kill cut short or as that write saved it, never a mix.
//
// Each version of a register has rows of its own (their number, names and
// amounts follow from the version), so a header of one version over rows of
// another, or rows of two versions, cannot pass for a whole register.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/dm_tables.h"
#include "core/main_data.h"
#include "registers/register_rows.h"
#include "registers/register_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/processes.h"
#include "tests/support/program_folder.h"
#include "tests/support/stress.h"

namespace {

using registers::RowInput;
using testsupport::Day;

constexpr unsigned kSeed = 20270104;
constexpr int kTrials = 40;               // per stress factor
constexpr int kLongestRunMicros = 30000;  // a writer lives at most this long after its first write
constexpr int kFewestRegisters = 3;       // the writer deletes only above this many

std::string Purpose(int version) { return "версия " + std::to_string(version); }

// The rows of a register's version: 1 to 5 of them.
std::vector<RowInput> RowsOf(int version) {
  std::vector<RowInput> rows;
  for (int k = 0; k <= version % 5; ++k)
    rows.push_back({.lastName = "В" + std::to_string(version) + "-" + std::to_string(k),
                    .ncard = "4081781000000000" + std::to_string(1000 + k),
                    .summa = version * 10.0 + k,
                    .vzs = k});
  return rows;
}

registers::HeaderInput HeaderOf(int version) {
  return {.date = Day(2024, 3, 1 + version % 28), .comment = Purpose(version), .kvd = "1", .citizen = "Р"};
}

std::vector<std::int32_t> HeaderIds(core::DmTables& dm) {
  std::vector<std::int32_t> ids;
  TDbfDataSet& head = dm.VD_HEAD;
  head.Close();
  head.Open();
  for (head.First(); !head.Eof(); head.Next()) ids.push_back(head.FieldByName("ID").AsInteger());
  head.Close();
  return ids;
}

// The writer: rewrites a random register with a new version, or creates one,
// or deletes one, forever, telling began after each write.
void WriteUntilKilled(const std::string& dir, unsigned seed, const std::function<void()>& began) {
  core::DmTables dm;
  dm.BindTables(dir);
  dm.PointAtWorkingFiles();
  registers::RegisterStore store(dm);
  std::mt19937 rng(seed);
  int version = static_cast<int>(seed % 100000) * 100;
  for (;;) {
    const std::vector<std::int32_t> ids = HeaderIds(dm);
    const unsigned pick = rng() % 10;
    ++version;
    if (ids.empty() || pick == 0) {
      store.CreateRegister("0012", HeaderOf(version), RowsOf(version));
    } else if (pick == 1 && ids.size() > kFewestRegisters) {
      store.DeleteRegister(ids[rng() % ids.size()]);
    } else {
      store.RewriteRegister(ids[rng() % ids.size()], HeaderOf(version), RowsOf(version));
    }
    began();
  }
}

struct Figures {
  int trials = 0;
  int interrupted = 0;  // kills that left an undo record for the start
  int mended = 0;       // of these, kills after the write had changed the tables
  int registers = 0;    // whole registers checked, over all trials
};

// The rows as the editor would read them, compared as text.
std::string Text(const std::vector<RowInput>& rows) {
  std::string text;
  for (const RowInput& r : rows)
    text += r.lastName + " " + r.ncard + " " + std::to_string(r.summa.value_or(-1)) + " " +
            std::to_string(r.vzs.value_or(-1)) + "; ";
  return text;
}

// Starts the program's data side on the folder, then checks every register.
void StartAndCheck(const testsupport::ProgramFolder& folder, Figures& figures) {
  const auto tables = [&] {
    return testsupport::ReadBytes(folder.Path(core::files::kHeaders)) + "|" +
           testsupport::ReadBytes(folder.Path(core::files::kRows));
  };
  const std::string killed = tables();
  if (std::filesystem::exists(folder.Path(core::kUndoFile))) ++figures.interrupted;
  core::MainData start(folder.Dir());
  EXPECT_FALSE(std::filesystem::exists(folder.Path(core::kUndoFile)));
  if (tables() != killed) ++figures.mended;
  core::DmTables& dm = start.Dm();

  std::map<std::int32_t, std::string> purposes;
  std::map<std::int32_t, std::pair<int, double>> counted;  // ID -> PRSN_COUNT, SUMMA
  TDbfDataSet& head = dm.VD_HEAD;
  head.Close();
  head.Open();
  for (head.First(); !head.Eof(); head.Next()) {
    const std::int32_t id = head.FieldByName("ID").AsInteger();
    EXPECT_TRUE(purposes.emplace(id, head.FieldByName("COMMENT").AsString()).second) << "header " << id << " twice";
    counted[id] = {head.FieldByName("PRSN_COUNT").AsInteger(), head.FieldByName("SUMMA").AsFloat()};
  }
  head.Close();
  for (const auto& [id, purpose] : purposes) {
    const int version = std::stoi(purpose.substr(Purpose(0).size() - 1));
    ASSERT_EQ(purpose, Purpose(version));
    const std::vector<RowInput> expected = RowsOf(version);
    EXPECT_EQ(Text(registers::LoadRegisterRows(dm, id)), Text(expected)) << "register " << id << ", " << purpose;
    EXPECT_EQ(counted[id].first, static_cast<int>(expected.size())) << "register " << id;
    EXPECT_DOUBLE_EQ(counted[id].second, registers::RowsSum(expected)) << "register " << id;
    ++figures.registers;
  }

  std::set<std::int32_t> rowIds;
  TDbfDataSet& rows = dm.VD_DATABASE;
  rows.Close();
  rows.SetFiltered(false);
  rows.Open();
  for (rows.First(); !rows.Eof(); rows.Next()) {
    const std::int32_t id = rows.FieldByName("ID").AsInteger(), pid = rows.FieldByName("PID").AsInteger();
    EXPECT_TRUE(rowIds.insert(id).second) << "row ID " << id << " twice";
    EXPECT_TRUE(purposes.count(pid)) << "row " << id << " of register " << pid << ", which has no header";
  }
  rows.Close();
}

TEST(RegisterStoreCrash, AWriterKilledAtRandomMomentsLeavesEveryRegisterWhole) {
  TESTSUPPORT_SKIP_WITHOUT_FORK();
  testsupport::ProgramFolder folder;
  {
    core::DmTables dm;
    dm.BindTables(folder.Dir());
    dm.PointAtWorkingFiles();
    registers::RegisterStore store(dm);
    for (int version = 1; version <= kFewestRegisters + 1; ++version)
      store.CreateRegister("0012", HeaderOf(version), RowsOf(version));
  }
  std::mt19937 rng(kSeed);
  Figures figures;
  const int trials = kTrials * testsupport::StressFactor();
  for (int trial = 0; trial < trials && !::testing::Test::HasFailure(); ++trial) {
    const unsigned childSeed = rng();
    const unsigned wait = rng() % kLongestRunMicros;
    testsupport::KillWriterAfter(
        wait, [&](const std::function<void()>& began) { WriteUntilKilled(folder.Dir(), childSeed, began); });
    if (::testing::Test::HasFailure()) break;
    ++figures.trials;
    StartAndCheck(folder, figures);
  }
  std::printf(
      "register crash trials: %d, writes cut short: %d, of which had changed the tables and were taken "
      "back at the start: %d, whole registers checked: %d\n",
      figures.trials, figures.interrupted, figures.mended, figures.registers);
  EXPECT_GT(figures.mended, 0) << "no kill landed inside a write of the tables";
}

}  // namespace
