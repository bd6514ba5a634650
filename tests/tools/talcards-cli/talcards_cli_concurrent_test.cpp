// Several talcards-cli imports started together on one program folder, as
// several copies of the program would run them: each organization number and
// each employee of the answers ends up in the tables exactly once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "framework/data/cp1251.h"
#include "tests/support/file_bytes.h"
#include "tests/support/processes.h"
#include "tests/support/program_folder.h"
#include "tests/support/stress.h"

namespace {

namespace fs = std::filesystem;
namespace col = tables::col;

constexpr int kCopies = 8;

// Every case runs once; TALCARDS_STRESS=N in the environment repeats it on N
// fresh folders (a longer run by hand).
int Rounds() { return testsupport::StressFactor(); }

std::string EmployeeLine(const std::string& lastName, const std::string& account) {
  std::vector<std::string> f(30);
  f[0] = "MIR";
  f[1] = lastName;
  f[2] = "ИВАН";
  f[5] = "05/03/1980";
  f[8] = "643";
  f[29] = account;
  std::string line;
  for (const std::string& v : f) line += v + "^";
  return line;
}

// A bank answer for organization `number` naming the employees.
fs::path WriteAnswer(const fs::path& file, const std::string& number, const std::vector<std::string>& names) {
  std::string text = "CUS0001TL\r\nНомер реестра;" + number + "\r\nНазвание предприятия;ООО Ромашка\r\n-----\r\n";
  for (const std::string& n : names) text += EmployeeLine(n, "40817810000000000001") + "\r\n";
  testsupport::WriteBytes(file, cp1251::FromUtf8(text));
  return file;
}

// Runs talcards-cli import in the calling child process; its output goes to
// out (the folder's log of that copy). Returns only when exec fails.
// Copies importing one answer at once each load it: --again answers the
// question that a file loaded before asks.
void ExecImport(const fs::path& dir, const fs::path& answer, const fs::path& out) {
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open " + out.string());
  ::dup2(fd, 1);
  ::dup2(fd, 2);
  ::close(fd);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const std::string dirText = dir.string(), answerText = answer.string();
  std::vector<char*> argv{const_cast<char*>(TALCARDS_CLI_PATH),  const_cast<char*>("--dir"),
                          const_cast<char*>(dirText.c_str()),    const_cast<char*>("import"),
                          const_cast<char*>(answerText.c_str()), const_cast<char*>("--again"), nullptr};
  ::execv(TALCARDS_CLI_PATH, argv.data());
  throw std::runtime_error("cannot start talcards-cli");
}

// "number\tname" → how many records the table holds with it.
std::map<std::string, int> Tally(const fs::path& dir, const char* file, const std::vector<const char*>& columns) {
  TDbfDataSet table;
  core::ApplyTableSettings(table);
  table.SetDatabaseName(dir.string() + "/");
  table.SetTableName(file);
  table.Open();
  std::map<std::string, int> tally;
  for (table.First(); !table.Eof(); table.Next()) {
    std::string key;
    for (const char* c : columns) key += (key.empty() ? "" : "\t") + table.FieldByName(c).AsString();
    ++tally[key];
  }
  return tally;
}

// Every key whose count differs from the expected one, one per line
// ("ИВАНОВ\tИВАН\t0077: 2, expected 1"); "" when the tables hold what they should.
std::string Differences(const std::map<std::string, int>& found, const std::map<std::string, int>& expected) {
  std::string text;
  std::map<std::string, int> all = expected;
  for (const auto& [key, n] : found) all.try_emplace(key, 0);
  for (const auto& [key, want] : all) {
    const auto it = found.find(key);
    const int n = it == found.end() ? 0 : it->second;
    if (n != want) text += key + ": " + std::to_string(n) + ", expected " + std::to_string(want) + "\n";
  }
  return text;
}

std::string Logs(const fs::path& dir) {
  std::string all;
  for (int p = 0; p < kCopies; ++p) all += testsupport::ReadBytes(dir / ("copy" + std::to_string(p) + ".log"));
  return all;
}

struct ImportCase {
  const char* name;
  bool organizationKnown;  // the organization exists before the imports start
  bool ownEmployees;       // each copy's answer adds two employees of its own besides the shared ones
};

void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

class ConcurrentImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ConcurrentImport, NothingIsDuplicatedOrLost) {
  const ImportCase& c = GetParam();
  std::vector<std::string> shared;
  for (const char* n : {"ИВАНОВ", "ПЕТРОВ", "СИДОРОВ", "КУЗНЕЦОВ", "ПОПОВ", "ВАСИЛЬЕВ", "СОКОЛОВ", "МИХАЙЛОВ",
                        "НОВИКОВ", "ФЁДОРОВ", "МОРОЗОВ", "ВОЛКОВ"})
    shared.push_back(n);
  for (int round = 0; round < Rounds(); ++round) {
    testsupport::ProgramFolder folder;
    const fs::path& dir = folder.Path();
    std::vector<fs::path> answers;
    std::map<std::string, int> expected;  // employees "last\tfirst\torg"
    for (const std::string& n : shared) expected[n + "\tИВАН\t0077"] = 1;
    for (int p = 0; p < kCopies; ++p) {
      std::vector<std::string> names = shared;
      if (c.ownEmployees) {
        for (const char* part : {"А", "Б"}) {
          names.push_back("КОПИЯ" + std::to_string(p) + part);
          expected[names.back() + "\tИВАН\t0077"] = 1;
        }
      }
      answers.push_back(WriteAnswer(dir / ("answer" + std::to_string(p) + ".txt"), "0077", names));
    }
    if (c.organizationKnown) {
      const fs::path first = WriteAnswer(dir / "first.txt", "0077", {});
      testsupport::RunInProcessesAtOnce(1, [&](int) { ExecImport(dir, first, dir / "first.log"); });
    }

    testsupport::RunInProcessesAtOnce(kCopies, [&](int p) {
      ExecImport(dir, answers[c.ownEmployees ? p : 0], dir / ("copy" + std::to_string(p) + ".log"));
    });

    const std::string organizations =
        Differences(Tally(dir, tables::files::kOrganizations, {col::kCNumberOrg}), {{"0077", 1}});
    const std::string employees = Differences(
        Tally(dir, tables::files::kEmployees, {col::kLastName, col::kFirstName, col::kNumReestrLower}), expected);
    ASSERT_TRUE(organizations.empty() && employees.empty()) << "round " << round << "\norganizations:\n"
                                                            << organizations << "employees:\n"
                                                            << employees << "logs:\n"
                                                            << Logs(dir);
  }
}

INSTANTIATE_TEST_SUITE_P(Imports, ConcurrentImport,
                         ::testing::Values(ImportCase{"OneAnswerForANewOrganization", false, false},
                                           ImportCase{"OneAnswerForAKnownOrganization", true, false},
                                           ImportCase{"OwnAnswersForANewOrganization", false, true}),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

}  // namespace
