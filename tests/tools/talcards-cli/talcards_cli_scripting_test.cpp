// talcards-cli as a script uses it: help, version, exit statuses, Russian
// messages naming what is wrong, the import's dry run, and the marks.
#include <gtest/gtest.h>

#include <map>

#include "build_constants.h"
#include "tests/tools/talcards-cli/cli_fixture.h"

namespace {

using namespace cli_test;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every file of the folder (not below it) with its bytes, but the fixture's
// own files of the standard streams.
std::map<std::string, std::string> FolderBytes(const fs::path& dir) {
  // A map keeps the names sorted, so comparing two snapshots does not depend on the unspecified
  // order in which directory_iterator visits the entries.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Running the program changes the stream files itself, so counting them would report a change
    // after a command that left the tables alone.
    if (entry.is_regular_file() && name != "stdin" && name != "stdout" && name != "stderr")
      files[name] = ReadBytes(entry.path());
  }
  return files;
}

// The names of the files whose bytes differ (or that exist on one side only), or "".
std::string ChangedFiles(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
  // The first loop finds changed and new files, the second those that have gone. With a=1, b=2
  // before and a=1, c=3 after, the result is "c b ", each name followed by a space.
  std::string changed;
  for (const auto& [name, bytes] : after) {
    const auto it = before.find(name);
    if (it == before.end() || it->second != bytes) changed += name + " ";
  }
  for (const auto& [name, bytes] : before)
    if (!after.contains(name)) changed += name + " ";
  return changed;
}

// The counts of an import's report: "Обработано записей: …", "Добавлено: …", "Обновлено: …".
std::vector<std::string> Counts(const std::string& out) {
  // Only the three count lines are kept, in the order of the report, because a dry run and a real
  // import differ in other lines, such as the closing note of the dry run.
  std::vector<std::string> counts;
  for (const std::string& t : Texts(out))
    if (t.starts_with("Обработано") || t.starts_with("Добавлено") || t.starts_with("Обновлено")) counts.push_back(t);
  return counts;
}

TEST_F(CliTest, HelpAndVersionOnStandardOutput) {
  for (const char* option : {"--help", "-h"}) {
    const CliRun r = Cli({option});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* part : {"orgs", "constants", "import ФАЙЛ | - [--dry-run]", "export-cards --org НОМЕР",
                             "export-credit --org НОМЕР --register ID", "list-marked --org НОМЕР",
                             "mark --org НОМЕР (--all | --none | --account СЧЕТ ...)", "make-demo ПАПКА",
                             "Коды завершения", "  3  ", "  4  "})
      EXPECT_TRUE(Contains(r.out, part)) << part;
  }
  const CliRun version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  // The expected text is built from the build's own constant, so a new version number needs no
  // change here.
  EXPECT_EQ(version.out, std::string("talcards-cli ") + build::kVersion + "\n");

  // A request for help wins over mistakes elsewhere on the line: --org lacks its value in the
  // second case and --bogus is unknown in the third, yet both must print the command's usage with
  // status 0.
  const struct {
    std::vector<std::string> args;
    const char* first;
  } commands[] = {
      {{"import", "--help"}, "Использование: talcards-cli [--dir ПАПКА] import ФАЙЛ | - [--dry-run] [--again]\n"},
      {{"mark", "-h", "--org"}, "Использование: talcards-cli [--dir ПАПКА] mark --org НОМЕР"},
      {{"export-credit", "--bogus", "--help"}, "Использование: talcards-cli [--dir ПАПКА] export-credit"},
  };
  for (const auto& c : commands) {
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with(c.first)) << r.out;
  }
}

TEST_F(CliTest, EveryDocumentedExitStatus) {
  // This import sets the scene for the table below: organization 0012 exists, ИВАНОВ is known, and
  // an answer file with him alone counts as already imported.
  Cli({"import", Answer("0012", {Employee("ИВАНОВ")}).string()});
  // The rows share one folder and depend on their order. The file with ИВАНОВ alone repeats the
  // bytes imported above and gives 3; --again lets the same bytes through with 0; adding ПЕТРОВ
  // makes new bytes, so no --again is needed. Status 4 stands for an import that was done but left
  // a line out.
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> answer;  // written first when the command imports
    int status;
  } cases[] = {
      {{"orgs"}, {}, 0},
      {{"--bogus"}, {}, 1},
      {{"orgs", "extra"}, {}, 1},
      {{"list-marked", "--org", "0012"}, {}, 3},
      {{"import"}, {Employee("ИВАНОВ"), "bad"}, 4},
      {{"import"}, {Employee("ИВАНОВ")}, 3},  // the bytes imported first
      {{"import", "--again"}, {Employee("ИВАНОВ")}, 0},
      {{"import"}, {Employee("ИВАНОВ"), Employee("ПЕТРОВ")}, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // The file's path goes last, after an option such as --again. The answer is written right
    // before the run, so the program reads the bytes of this row.
    if (args[0] == "import") args.push_back(Answer("0012", c.answer).string());
    EXPECT_EQ(Cli(args).status, c.status) << ::testing::PrintToString(args);
  }
  const CliRun bad = Cli({"--bogus"});
  // The whole text is compared: the message naming the parameter comes first, then one line of
  // usage.
  EXPECT_EQ(bad.err,
            "Неизвестный параметр: --bogus\nИспользование: talcards-cli [--dir ПАПКА] [--codepage dos|win] "
            "КОМАНДА ... (справка: talcards-cli --help)\n");
}

TEST_F(CliTest, AFolderWithoutTheProgramsTablesIsNamedInRussian) {
  // The message must give the folder with a closing slash, though the path passed in has none.
  const fs::path none = dir_ / "nowhere";
  const CliRun missing = CliIn(none, {"orgs"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Папка программы не найдена: " + none.generic_string() + "/\n");

  // With one table gone the folder itself is still found, so the message has to name the missing
  // table instead.
  fs::remove(dir_ / "ps_database.dbf");
  const CliRun lacking = Cli({"list-marked", "--org", "0012"});
  EXPECT_EQ(lacking.status, 1);
  EXPECT_EQ(lacking.err, "В папке программы " + dir_.generic_string() +
                             "/ нет таблицы ps_database.dbf (папку с таблицами "
                             "создаёт установка программы или talcards-cli make-demo).\n");
}

TEST_F(CliTest, TableErrorsAreIntroducedInRussianOnOneLine) {
  // The table file is still there, so the refusal for a missing table does not apply; the failure
  // comes from reading contents that are no table.
  WriteBytes(dir_ / "ps_options.dbf", "\x31\n garbage");
  const CliRun r = Cli({"orgs"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.starts_with("Ошибка при работе с таблицами: ")) << r.err;
  // The first line break must also be the last character, which means one line. On an empty text
  // both sides would be npos and agree, so it is the prefix check above that rules out silence.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST_F(CliTest, ForeignBytesAndNumbersOutOfRangeAreNamed) {
  // Twenty nines do not fit even a 64-bit integer, so the number must be refused as out of range
  // and not wrapped or cut. The byte FF never occurs in UTF-8, and C3 alone is the start of a
  // character without its second byte; both must appear as readable escapes.
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"export-credit", "--org", "0012", "--register", "99999999999999999999"},
       "Идентификатор реестра вне допустимого диапазона (до 2147483647): 99999999999999999999\n"},
      {{"\xff"}, "Неизвестная команда: \\xFF\n"},
      {{"orgs", "--\xc3"}, "Неизвестный параметр: --\\xC3\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.status, 1);
    // Only the beginning is compared, because a usage line can follow the message, as it does for
    // --bogus.
    EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
  }
  // The line break inside the value is shown as a backslash and n, so the value cannot split the
  // message in two.
  const CliRun org = Cli({"list-marked", "--org", "\xff\n"});
  EXPECT_EQ(org.status, 1);
  EXPECT_EQ(org.err, "Организация с номером реестра «\\xFF\\n» не найдена.\n");
}

TEST_F(CliTest, TheImportNamesTheFieldAndValueOfARefusedLine) {
  std::string line = Employee("ДАТОВ");
  // The new date has the same ten characters and the right shape, but February has no day 31. So
  // the line still splits into its fields and fails on the value of one of them.
  line.replace(line.find("05/03/1980"), 10, "31/02/1980");
  const CliRun r = Cli({"import", Answer("0012", {line, Employee("ВЕРНЫЙ")}).string()});
  EXPECT_EQ(r.status, 4);
  const std::vector<std::string> texts = Texts(r.out);
  // Stops the test before texts[1] to texts[3] are read from a shorter report.
  ASSERT_GE(texts.size(), 4u);
  // The refused line is quoted whole, then its reason follows, and the import goes on: ВЕРНЫЙ from
  // the next line is added. That is why the status is 4 and not 1.
  EXPECT_EQ(texts[1], "Некорректный формат строки: " + line);
  EXPECT_EQ(texts[2], "Неверная дата рождения (поле 6): «31/02/1980»");
  EXPECT_EQ(texts[3], "Добавлен: ВЕРНЫЙ ИВАН ");
}

TEST_F(CliTest, AClipboardTextThePageCannotHoldIsRefusedWhole) {
  const std::string text = "CUS0001TL\r\nНомер реестра;0012\r\nНазвание предприятия;ООО Ромашка\r\n-----\r\n" +
                           Employee("ИВАНОВ") + "\r\n" + Employee("ПЕТ\xF0\x9F\x98\x80") + "\r\n";
  const auto before = FolderBytes(dir_);
  const CliRun r = Cli({"import", "-"}, text);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Текст для импорта содержит символ, которого нет в кодировке Windows-1251, в строке 6, поле 2 "
            "(LAST_NAME) «ПЕТ\xF0\x9F\x98\x80». Импорт не выполнен.\n");
  EXPECT_EQ(ChangedFiles(before, FolderBytes(dir_)), "");
}

// The dry run reports what the import then does, and every file of the
// folder keeps its bytes; its scratch copy is gone afterwards.
TEST_F(CliTest, ADryRunChangesNoByteAndCountsWhatTheImportThenDoes) {
  // A temporary folder of the test's own makes a forgotten scratch copy visible and keeps the
  // files of other programs out of the check.
  testsupport::TempFolder tmp;
  environment_.set.push_back("TMPDIR=" + tmp.Path().string());
  const std::vector<std::vector<std::string>> answers = {
      // A new organization, two employees and a line left out.
      {Employee("ИВАНОВ", "40817810000000000001"), Employee("ПЕТРОВ"), "bad"},
      // The same organization: an account changed, one employee new.
      {Employee("ИВАНОВ", "40817810000000000009"), Employee("ПЕТРОВ"), Employee("СИДОРОВ")},
  };
  // The second round starts from the folder that the first round's real import left behind; that
  // is how its report comes to have an updated account besides an added employee.
  for (const auto& lines : answers) {
    const std::string file = Answer("0012", lines).string();
    const auto before = FolderBytes(dir_);
    const CliRun dry = Cli({"import", "--dry-run", file});
    EXPECT_EQ(ChangedFiles(before, FolderBytes(dir_)), "");
    // Only names with the dry run's prefix count as leftovers; other temporary files are allowed.
    for (const auto& entry : fs::directory_iterator(tmp.Path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with("talcards-dry-run")) << entry.path();
    EXPECT_EQ(Texts(dry.out).back(), "Пробный импорт: таблицы папки программы не изменены.");
    const CliRun real = Cli({"import", file});
    EXPECT_EQ(dry.status, real.status);
    // Without this check two reports lacking any count lines would compare as equal below.
    ASSERT_EQ(Counts(real.out).size(), 3u);
    EXPECT_EQ(Counts(dry.out), Counts(real.out));
    // The same snapshot must now differ. This shows that the comparison does notice an import, so
    // the empty result after the dry run means something.
    EXPECT_NE(ChangedFiles(before, FolderBytes(dir_)), "");
  }
  // Two real imports of the same number leave one organization, not two.
  EXPECT_EQ(Cli({"orgs"}).out, "0012\tООО Ромашка\n");
}

TEST_F(CliTest, MarksSetByTheCommandLineAreTheOnesListed) {
  // СИДОРОВ is given no account on purpose: his listed line begins with the comma, and --all has
  // to reach him too.
  Cli({"import", Answer("0012", {Employee("ИВАНОВ", "40817810000000000001"), Employee("ПЕТРОВ", "40817810000000000002"),
                                 Employee("СИДОРОВ")})
                     .string()});
  const std::string ivanov = "40817810000000000001, ИВАНОВ ИВАН \n";
  const std::string petrov = "40817810000000000002, ПЕТРОВ ИВАН \n";
  const std::string sidorov = ", СИДОРОВ ИВАН \n";
  // The steps build on one another in one folder. Step four names an account that step three
  // already marked, and it must stay marked, giving 2 and not 1. Step five joins --none with
  // --account: the old marks are cleared first, then one is set, giving 1.
  const struct {
    std::vector<std::string> mark;
    std::string out;
    std::string listed;  // empty: nothing marked
  } steps[] = {
      {{"--all"}, "Отмечено сотрудников: 3 из 3\n", ivanov + petrov + sidorov},
      {{"--none"}, "Отмечено сотрудников: 0 из 3\n", ""},
      {{"--account", "40817810000000000002"}, "Отмечено сотрудников: 1 из 3\n", petrov},
      {{"--account", "40817810000000000001", "--account", "40817810000000000002"},
       "Отмечено сотрудников: 2 из 3\n",
       ivanov + petrov},
      {{"--none", "--account", "40817810000000000001"}, "Отмечено сотрудников: 1 из 3\n", ivanov},
  };
  for (const auto& s : steps) {
    std::vector<std::string> args = {"mark", "--org", "0012"};
    args.insert(args.end(), s.mark.begin(), s.mark.end());
    const CliRun mark = Cli(args);
    EXPECT_EQ(mark.status, 0) << mark.err;
    EXPECT_EQ(mark.out, s.out) << ::testing::PrintToString(s.mark);
    const CliRun list = Cli({"list-marked", "--org", "0012"});
    // An empty list is reported by status 3, so a script can tell it from a list without reading
    // the output.
    EXPECT_EQ(list.status, s.listed.empty() ? 3 : 0);
    EXPECT_EQ(list.out, s.listed) << ::testing::PrintToString(s.mark);
  }

  // An account no working employee has changes nothing.
  const CliRun unknown = Cli({"mark", "--org", "0012", "--none", "--account", "40817810000000000999"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err,
            "Среди работающих сотрудников организации «0012» нет сотрудника со счетом "
            "«40817810000000000999». Отметки не изменены.\n");
  EXPECT_EQ(Cli({"list-marked", "--org", "0012"}).out, ivanov);
  // An account of blanks would mark every employee without one.
  for (const char* blank : {"", "  ", "\t"}) {
    const CliRun r = Cli({"mark", "--org", "0012", "--none", "--account", blank});
    EXPECT_EQ(r.status, 1) << "'" << blank << "'";
    // Only the first line is compared, so text after it does not matter.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "После --account нужен номер счета.");
  }
  EXPECT_EQ(Cli({"list-marked", "--org", "0012"}).out, ivanov);
  // In turn: no choice of marks, two choices that exclude each other, --all beside an account, no
  // organization, and an unknown one. The first element spells out its type because a list made of
  // bare braces alone would give the loop no element type to deduce.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"mark", "--org", "0012"},
                                              {"mark", "--org", "0012", "--all", "--none"},
                                              {"mark", "--org", "0012", "--all", "--account", "1"},
                                              {"mark", "--all"},
                                              {"mark", "--org", "0099", "--all"}})
    EXPECT_EQ(Cli(bad).status, 1) << ::testing::PrintToString(bad);
}

}  // namespace
