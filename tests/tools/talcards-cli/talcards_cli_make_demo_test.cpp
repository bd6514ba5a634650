// talcards-cli make-demo run as a process: the folder it writes opens with
// the program's data side and holds what the demo promises.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>

#include "core/identifiers.h"
#include "core/main_data.h"
#include "engine/dbf_layout.h"
#include "exchange/export_file.h"
#include "tests/support/child_program.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_folder.h"
#include "tools/talcards-cli/demo_data.h"

namespace {

namespace fs = std::filesystem;
namespace col = tables::col;

using CliRun = testsupport::ProgramRun;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Runs make-demo with two folders: program_ supplies the dictionaries and target_ receives the
// demo. Tests then read target_ directly, through the program's data classes, or by running other
// commands on it. gtest builds the fixture anew for each test, so a test that needs a demo folder
// makes its own.
class MakeDemoTest : public ::testing::Test {
 protected:
  testsupport::ProgramFolder program_;  // the installation's tables
  testsupport::TempFolder scratch_;
  // Must stay below scratch_, whose path it reads while the members are initialized in order. The
  // fixture creates neither folder level, so make-demo has to make both, one with Cyrillic letters
  // and a blank in its name.
  const fs::path target_ = scratch_.Path() / u8"новая папка" / "demo";

  // talcards-cli on the program folder `programDir`, without a display.
  CliRun Cli(const std::vector<std::string>& args, const fs::path& programDir) {
    std::vector<std::string> all{"--dir", exchange::PathText(programDir)};
    all.insert(all.end(), args.begin(), args.end());
    return testsupport::RunProgram(TALCARDS_CLI_PATH, all, {.unset = {"DISPLAY", "WAYLAND_DISPLAY"}});
  }
  // The source is program_ here; Refusals calls Cli directly because it varies the source as well.
  CliRun MakeDemo(const fs::path& target) { return Cli({"make-demo", exchange::PathText(target)}, program_.Path()); }

  // Every file of a folder with its bytes.
  static std::map<std::string, std::string> Files(const fs::path& dir) {
    // Folders are entered as "<dir>", so an empty TO_BANK that appears or vanishes counts as a
    // change. The names are relative to dir, which lets the contents of two different folders be
    // compared.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      files[fs::relative(entry.path(), dir).generic_string()] =
          entry.is_regular_file() ? ReadBytes(entry.path()) : "<dir>";
    return files;
  }
};

// The names of the files that differ between two folders' Files(), "" when none.
std::string Differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  // The first pass finds names that b lacks or holds with other bytes, the second only names that
  // a lacks, so no name is listed twice. With a = {x:1, y:2} and b = {x:1, y:3, z:4} the result is
  // "y z ".
  std::string names;
  for (const auto& [name, bytes] : a)
    if (!b.contains(name) || b.at(name) != bytes) names += name + " ";
  for (const auto& [name, bytes] : b)
    if (!a.contains(name)) names += name + " ";
  return names;
}

TEST_F(MakeDemoTest, WritesAReadyProgramFolder) {
  const CliRun run = MakeDemo(target_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("talcards --dir " + exchange::PathText(target_.generic_u8string())), std::string::npos)
      << run.out;

  for (const tables::TableSchema& schema : tables::AllTables())
    EXPECT_TRUE(fs::is_regular_file(target_ / schema.file)) << schema.file;
  // The dictionaries are not generated: they have to arrive byte for byte from the program folder.
  for (const char* dictionary : {tables::files::kDictSex, tables::files::kDictCountry, tables::files::kDictResident})
    EXPECT_EQ(ReadBytes(target_ / dictionary), ReadBytes(program_.Path() / dictionary)) << dictionary;
  for (const char* exchangeFolder : {"TO_BANK", "FROM_BANK"}) {
    EXPECT_TRUE(fs::is_directory(target_ / exchangeFolder));
    EXPECT_TRUE(fs::is_empty(target_ / exchangeFolder));
  }

  // Built again in this process as the yardstick for the tables. This holds because the contents
  // depend on the seed alone and the command is run without naming another one.
  const cli::demo::DemoContent content = cli::demo::MakeDemoContent();
  core::MainData main(exchange::PathText(target_));
  core::DmTables& dm = main.Dm();
  // Employees outside the archive per organization number, compared below with what the window's
  // views show.
  std::map<std::string, int> working;
  int employees = 0, archived = 0, marked = 0, withoutAccount = 0;
  dm.PS_DATABASE.Open();
  for (dm.PS_DATABASE.First(); !dm.PS_DATABASE.Eof(); dm.PS_DATABASE.Next()) {
    const std::string name = dm.PS_DATABASE.FieldByName(col::kLastName).AsString();
    const std::string account = dm.PS_DATABASE.FieldByName(col::kNCard).AsString();
    const bool inArchive = dm.PS_DATABASE.FieldByName(col::kDeleted).AsString() == "*";
    ++employees;
    archived += inArchive;
    marked += dm.PS_DATABASE.FieldByName(col::kSelected).AsString() == "*";
    withoutAccount += account.empty();
    if (!inArchive) ++working[dm.PS_DATABASE.FieldByName(col::kNumReestrLower).AsString()];
    EXPECT_TRUE(core::IsValidSnils(dm.PS_DATABASE.FieldByName(col::kSnils).AsString())) << name;
    if (!account.empty()) {
      EXPECT_TRUE(core::IsValidAccount(account)) << name << " " << account;
    }
  }
  dm.PS_DATABASE.Close();
  // The exact count proves that no employee was lost on the way to the table; the fixed minimums
  // after it still fail if the generator itself shrinks.
  EXPECT_EQ(employees, static_cast<int>(content.employees.size()));
  EXPECT_GE(employees, 30);
  EXPECT_GE(archived, 2);
  EXPECT_GE(marked, 2);
  EXPECT_GE(withoutAccount, 2);

  // The views of the window's data side: the first organization is current.
  ASSERT_EQ(dm.PS_OPTIONS.RecordCount(), 2);
  EXPECT_EQ(main.CurrentOrganizationNumber(), "0012");
  // PS_DATABASE1 shows the working employees of the current organization, while PS_DATABASE2 is
  // held against the archived of both.
  EXPECT_EQ(main.PS_DATABASE1.RecordCount(), working["0012"]);
  EXPECT_EQ(main.PS_DATABASE2.RecordCount(), archived);
  EXPECT_EQ(main.VD_HEAD.RecordCount(), 3);  // the journal of 0012
  // Makes the second organization current. The refresh has to come before the counts are read
  // again, so that they are those of 0047.
  ASSERT_TRUE(dm.PS_OPTIONS.Locate(col::kCNumberOrg, data::Value("0047")));
  main.RefreshOrganizationViews();
  EXPECT_EQ(main.PS_DATABASE1.RecordCount(), working["0047"]);
  EXPECT_EQ(main.VD_HEAD.RecordCount(), 2);

  // Every header with its rows: count, sum, numbers per organization and day.
  dm.VD_HEAD.Close();
  dm.VD_HEAD.Open();
  // Here the registers of both organizations are counted, unlike in the view main.VD_HEAD above,
  // which gave 3 and then 2.
  EXPECT_EQ(dm.VD_HEAD.RecordCount(), static_cast<int>(content.registers.size()));
  // The key is the organization number directly followed by the date, as in "0012" + "05.02.2025";
  // the numbers stand in the order of the table.
  std::map<std::string, std::vector<int>> numbersOfDay;
  for (dm.VD_HEAD.First(); !dm.VD_HEAD.Eof(); dm.VD_HEAD.Next()) {
    const int id = dm.VD_HEAD.FieldByName(col::kId).AsInteger();
    numbersOfDay[dm.VD_HEAD.FieldByName(col::kNumReestr).AsString() +
                 dm.VD_HEAD.FieldByName(col::kDdate).AsDate().ToText()]
        .push_back(dm.VD_HEAD.FieldByName(col::kINumber).AsInteger());
    int rows = 0;
    double sum = 0;
    // The filter is exchanged while the table is closed, so the next Open lists just the rows
    // whose pid is the id of this header.
    dm.VD_DATABASE.Close();
    dm.VD_DATABASE.SetFiltered(false);
    dm.VD_DATABASE.SetFilter("pid = " + std::to_string(id));
    dm.VD_DATABASE.SetFiltered(true);
    dm.VD_DATABASE.Open();
    for (dm.VD_DATABASE.First(); !dm.VD_DATABASE.Eof(); dm.VD_DATABASE.Next()) {
      ++rows;
      sum += dm.VD_DATABASE.FieldByName(col::kSumma).AsFloat();
      EXPECT_TRUE(core::IsValidAccount(dm.VD_DATABASE.FieldByName(col::kNCard).AsString()));
    }
    dm.VD_DATABASE.Close();
    EXPECT_GT(rows, 0) << id;
    EXPECT_EQ(dm.VD_HEAD.FieldByName(col::kPrsnCount).AsInteger(), rows) << id;
    // The tolerance is half of a hundredth: adding doubles leaves tiny remainders (0.1 + 0.2 is
    // not exactly 0.3), while a sum wrong by 0.01 still fails.
    EXPECT_NEAR(dm.VD_HEAD.FieldByName(col::kSumma).AsFloat(), sum, 0.005) << id;
  }
  // Two registers of one organization on one day are numbered 1 and 2. If the day had none,
  // operator[] would give an empty list and the check would fail.
  EXPECT_EQ(numbersOfDay["001205.02.2025"], (std::vector<int>{1, 2}));
}

TEST_F(MakeDemoTest, TheFolderServesTheExports) {
  ASSERT_EQ(MakeDemo(target_).status, 0);
  const cli::demo::DemoContent content = cli::demo::MakeDemoContent();
  // The expected numbers come from the generated content, not from the tables the commands read,
  // so an error in writing the tables shows up as well.
  int cardsWanted = 0, markedListed = 0;
  for (const cli::demo::Employee& e : content.employees) {
    // Neither command is expected to count archived employees, even those that are marked or lack
    // an account.
    if (e.org != "0012" || e.archived) continue;
    cardsWanted += e.account.empty();
    markedListed += e.marked;
  }
  const CliRun cards = Cli({"--codepage", "win", "export-cards", "--org", "0012"}, target_);
  EXPECT_EQ(cards.status, 0) << cards.err;
  // The line break belongs to the search: without it an expected 2 would also be found in
  // "Выгружено: 25".
  EXPECT_NE(cards.out.find("Выгружено: " + std::to_string(cardsWanted) + "\n"), std::string::npos) << cards.out;
  // Guards the check above, which an export of nothing would satisfy if nobody lacked an account.
  EXPECT_GT(cardsWanted, 0);

  const CliRun list = Cli({"list-marked", "--org", "0012"}, target_);
  EXPECT_EQ(list.status, 0) << list.err;
  // list-marked prints one line for each employee, so the line breaks give the count.
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), markedListed);

  const CliRun credit = Cli({"--codepage", "win", "export-credit", "--org", "0012", "--register", "2"}, target_);
  EXPECT_EQ(credit.status, 0) << credit.err;
  // Passes when the text is absent, so if the program words these messages differently, they must
  // be changed here too.
  EXPECT_EQ(credit.out.find("некорректный формат счета"), std::string::npos) << credit.out;
  EXPECT_EQ(credit.out.find("отсутствует номер счета"), std::string::npos) << credit.out;
}

TEST_F(MakeDemoTest, ASecondRunIsRefusedAndChangesNothing) {
  ASSERT_EQ(MakeDemo(target_).status, 0);
  // Compared later without WithoutChangeTimes: a refused run may not even renew the change stamp
  // of a table.
  const auto before = Files(target_);
  const CliRun again = MakeDemo(target_);
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("уже есть файлы таблиц"), std::string::npos) << again.err;
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(Differences(Files(target_), before), "");
}

TEST_F(MakeDemoTest, Refusals) {
  fs::create_directories(scratch_.Path() / "empty program");
  fs::create_directories(scratch_.Path() / "other tables");
  // Not a real table, and with its extension in capitals: the name alone has to be enough for a
  // refusal.
  WriteBytes(scratch_.Path() / "other tables" / "CLIENTS.DBF", "someone's table");
  WriteBytes(scratch_.Path() / "a file", "text");
  struct Case {
    const char* name;
    fs::path programDir, target;
    const char* message;
  };
  const Case cases[] = {
      {"the program folder has no dictionaries", scratch_.Path() / "empty program", target_,
       "нет справочника dict_sex.dbf"},
      {"the folder holds another table", program_.Path(), scratch_.Path() / "other tables", "уже есть файлы таблиц"},
      {"the name is a file", program_.Path(), scratch_.Path() / "a file", "не папка"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files() would throw for a path that is not a folder, so a missing target and a plain file
    // both start with an empty map.
    const auto before = fs::is_directory(c.target) ? Files(c.target) : std::map<std::string, std::string>();
    const CliRun run = Cli({"make-demo", c.target.string()}, c.programDir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // A target that did not exist must not be left behind by the refused run, and an existing
    // folder must keep its files as they were. For the plain file, status and message are the
    // whole check.
    if (before.empty() && !fs::is_regular_file(c.target)) {
      EXPECT_FALSE(fs::exists(c.target));
    } else if (fs::is_directory(c.target)) {
      EXPECT_EQ(Differences(Files(c.target), before), "");
    }
  }
  const CliRun noFolder = Cli({"make-demo"}, program_.Path());
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_NE(noFolder.err.find("Не указана папка для демонстрационных данных."), std::string::npos);
}

// A table's bytes without the day and time of its last change.
std::map<std::string, std::string> WithoutChangeTimes(std::map<std::string, std::string> files) {
  for (auto& [name, bytes] : files) {
    // Other files keep all their bytes. The length check protects the writes below, the last of
    // which goes to kOffChangeStamp + 3.
    if (!name.ends_with(".dbf") || bytes.size() < dbf_layout::kOffChangeStamp + 4) continue;
    for (std::size_t i = dbf_layout::kOffYear; i <= dbf_layout::kOffDay; ++i) bytes[i] = 0;
    for (std::size_t i = 0; i < 4; ++i) bytes[dbf_layout::kOffChangeStamp + i] = 0;
  }
  return files;
}

// Two runs write the same tables; a folder holding other files is used, and
// the guide of the program folder comes along.
TEST_F(MakeDemoTest, EveryRunWritesTheSameFolder) {
  fs::create_directories(program_.Path() / "help");
  WriteBytes(program_.Path() / "help" / "index.html", "<!DOCTYPE html>");
  const fs::path other = scratch_.Path() / "second";
  // This folder exists and holds a file, while target_ is yet to be created: both starting points
  // must lead to the same tables.
  fs::create_directories(other);
  WriteBytes(other / "notes.txt", "kept");
  ASSERT_EQ(MakeDemo(target_).status, 0);
  ASSERT_EQ(MakeDemo(other).status, 0);
  auto second = Files(other);
  EXPECT_EQ(second["notes.txt"], "kept");
  // Was there before the run, so it would count as a difference from target_.
  second.erase("notes.txt");
  // The two runs may fall in different seconds, or on either side of midnight, so the change times
  // are blanked on both sides.
  EXPECT_EQ(Differences(WithoutChangeTimes(Files(target_)), WithoutChangeTimes(second)), "");
  // Needed besides the comparison, which would also pass if the guide were missing from both
  // folders.
  EXPECT_EQ(second["help/index.html"], "<!DOCTYPE html>");
}

}  // namespace
