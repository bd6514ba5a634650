/*
 * Runs talcards-cli on a program folder and compares its exit status, both output streams and the
 * files it writes. Tests mostly fill the folder by importing an answer file first; state that is
 * set directly goes through core::MainData in a block of its own, which closes the tables before
 * the program is started again. Status 0 means done, 1 a refusal, 3 that there was nothing to do
 * or a question stayed unanswered, and 4 an import that left lines out. Commands within a test
 * share the folder, so their order matters.
 */
#include <gtest/gtest.h>

#include "build_constants.h"
#include "core/main_data.h"
#include "tests/support/fifo.h"
#include "tests/tools/talcards-cli/cli_fixture.h"

namespace {

using namespace cli_test;

TEST_F(CliTest, ConstantsAndOrganizations) {
  CliRun c = Cli({"constants"});
  EXPECT_EQ(c.status, 0);
  // The expected values come from the constants the build itself uses, so the test checks names,
  // order and layout and not particular values.
  EXPECT_EQ(c.out, std::string("UPDATE_HOST=") + build::kUpdateHost + "\nBANK_WEB=" + build::kBankWeb +
                       "\nBIK=" + build::kBik + "\nINN=" + build::kInn + "\nCORR_ACCOUNT=" + build::kCorrAccount +
                       "\nBRANCH=" + build::kBranch + "\n");
  EXPECT_EQ(Cli({"orgs"}).out, "");
  // 0013 is imported before 0012 and must also be listed first: the output keeps the order of
  // storing and does not sort by number. An answer without employees is enough to create the
  // organization.
  Cli({"import", Answer("0013", {}).string()});
  Cli({"import", Answer("0012", {}).string()});
  CliRun orgs = Cli({"orgs"});
  EXPECT_EQ(orgs.status, 0);
  EXPECT_EQ(orgs.out, "0013\tООО Ромашка\n0012\tООО Ромашка\n");
  EXPECT_EQ(orgs.err, "");
}

TEST_F(CliTest, ImportFromAFileAndFromStandardInput) {
  fs::path file = Answer("0012", {Employee("ИВАНОВ"), "bad"});
  CliRun r = Cli({"import", file.string()});
  EXPECT_EQ(r.status, 4);  // done, but "bad" was left out
  EXPECT_EQ(Texts(r.out), (std::vector<std::string>{"Импорт из файла " + file.string(), "Добавлен: ИВАНОВ ИВАН ",
                                                    "Некорректный формат строки: bad", "Обработано записей: 1",
                                                    "Добавлено: 1", "Обновлено: 0", "Импорт завершен.", "<>"}));
  // The closing message goes to standard error as well as into the log, even when a line was left
  // out.
  EXPECT_EQ(r.err, "Импорт завершен.\n");

  // The answer file is stored in Windows-1251, so it is converted to UTF-8 before being piped in.
  // ИВАНОВ now has an account, which makes this an update of the employee added above.
  std::string text = cp1251::ToUtf8(ReadBytes(Answer("0012", {Employee("ИВАНОВ", "40817810000000000001")})));
  CliRun in = Cli({"import", "-"}, text);
  EXPECT_EQ(in.status, 0);
  std::vector<std::string> lines = Texts(in.out);
  EXPECT_EQ(lines[0], "Импорт из буфера обмена");
  EXPECT_EQ(lines[1], "Обновлен счет: ИВАНОВ ИВАН ");
  EXPECT_EQ(lines[2], "Некорректный формат строки: ");  // the line break added after the text

  // Bytes that are not UTF-8 are the clipboard's 8-bit text: a DOS file is recognised.
  CliRun dos = Cli({"import", "-"}, ReadBytes(fs::path(TALCARDS_TEST_DATA) / "exchange" / "cards_dos.txt"));
  EXPECT_EQ(dos.status, 0);
  // Counted from the end, because the lines before depend on the file. As in the first report
  // above, the last four are added, updated, finished and the empty brackets, so [-4] is the count
  // of added employees.
  EXPECT_EQ(Texts(dos.out).end()[-4], "Добавлено: 3");
}

TEST_F(CliTest, ImportRefusals) {
  WriteBytes(dir_ / "other.txt", "hello\r\n");
  CliRun other = Cli({"import", (dir_ / "other.txt").string()});
  EXPECT_EQ(other.status, 1);
  EXPECT_EQ(other.err, "Данные не соответствуют формату обмена.\n");

  // The file has the right format, and only the asterisk in the organization's number is wrong.
  // The empty listing below shows that no organization was created from it.
  CliRun wildcard = Cli({"import", Answer("12*", {Employee("ИВАНОВ")}).string()});
  EXPECT_EQ(wildcard.status, 1);
  EXPECT_NE(wildcard.err.find("недопустимый символ"), std::string::npos);
  EXPECT_EQ(Cli({"orgs"}).out, "");

  // What is no file to read is refused before anything waits on it.
  testsupport::Fifo fifo(dir_ / "FROM_BANK" / "answer.fifo");
  // The names are relative to the program folder. Opening a FIFO that has no writer blocks a
  // reader, so without a check of the file's kind the last case would hang instead of failing.
  const std::pair<const char*, const char*> unreadable[] = {
      {"no-such.txt", "папка или файл не найдены"},
      {"FROM_BANK", "это папка"},
      {"FROM_BANK/answer.fifo", "это не обычный файл (канал, устройство или сокет)"},
  };
  for (const auto& [file, cause] : unreadable) {
    CliRun r = Cli({"import", file});
    EXPECT_EQ(r.status, 1) << file;
    // The refusal repeats the name just as it was typed, whereas the log of a successful import
    // gives the full path.
    EXPECT_EQ(r.err, std::string("Не удалось прочитать файл ") + file + ": " + cause + "\n");
  }
}

TEST_F(CliTest, ARelativeFileIsLoggedByItsFullName) {
  // The returned path is not needed, since the command below names the same file by its relative
  // path.
  Answer("0012", {});
  CliRun r = Cli({"import", "FROM_BANK/answer.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Texts(r.out)[0], "Импорт из файла " + (dir_ / "FROM_BANK" / "answer.txt").string());
}

TEST_F(CliTest, CardExportFollowsTheSettingsUnlessOverridden) {
  Cli({"import", Answer("0012", {Employee("ЁЖИКОВ")}).string()});
  const fs::path settings = dir_ / "talcards.ini";

  CliRun dos = Cli({"export-cards", "--org", "0012"});  // no settings file: DOS, and the file is made
  EXPECT_EQ(dos.status, 0);
  std::vector<std::string> lines = Texts(dos.out);
  // The indexes below need three lines: the file, the code page and the count.
  ASSERT_EQ(lines.size(), 3u);  // no clipboard without a display, so no clipboard line
  EXPECT_EQ(lines[1], "Установлена кодировка: DOS");
  EXPECT_EQ(lines[2], "Выгружено: 1");
  // The path is what follows the first colon and space of the line, hence the 2 added to the
  // position found.
  fs::path file = lines[0].substr(lines[0].find(": ") + 2);
  EXPECT_EQ(file.parent_path(), dir_ / "TO_BANK");
  EXPECT_NE(ReadBytes(file).find("\xF0\x86\x88\x8A\x8E\x82"), std::string::npos);  // ЁЖИКОВ in 866
  EXPECT_TRUE(fs::exists(settings));

  // The file made by the first export is replaced by settings that ask for Windows-1251, so the
  // next export has to follow them.
  WriteBytes(settings, "[config]\r\ncodepage=WIN\r\ninfowin=1\r\n");
  Cli({"export-cards", "--org", "0012"});
  // The second export goes to the same file name, so the path taken from the first report is read
  // again and must now hold the other encoding.
  EXPECT_NE(ReadBytes(file).find(cp1251::FromUtf8("ЁЖИКОВ")), std::string::npos);
  // Nobody is marked, so --marked leaves nothing to export and the count is 0. The code page given
  // on the command line holds for this run alone: the settings file must keep its bytes.
  CliRun forced = Cli({"--codepage", "dos", "export-cards", "--org", "0012", "--marked"});
  EXPECT_EQ(Texts(forced.out)[2], "Выгружено: 0");
  EXPECT_EQ(ReadBytes(settings), "[config]\r\ncodepage=WIN\r\ninfowin=1\r\n");
}

// A display named in the environment but out of reach: the clipboard step is
// skipped as without one, and the program neither stops nor chatters.
TEST_F(CliTest, AnUnreachableDisplaySkipsTheClipboard) {
  Cli({"import", Answer("0012", {Employee("ИВАНОВ")}).string()});
  // With either variable set, Qt could choose another platform and would not try the X display
  // named below.
  environment_.unset = {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  environment_.set = {"DISPLAY=:9999"};
  CliRun r = Cli({"export-cards", "--org", "0012"});
  EXPECT_EQ(r.status, 0);
  // The count is the last line, so no clipboard line follows it.
  EXPECT_EQ(Texts(r.out).back(), "Выгружено: 1");
  EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, ListMarked) {
  Cli({"import", Answer("0012", {Employee("ИВАНОВ", "40817810000000000001"), Employee("ПЕТРОВ")}).string()});
  CliRun none = Cli({"list-marked", "--org", "0012"});
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "Не выбрано ни одного сотрудника.\n");
  {
    // The block ends the life of main, so its tables are closed before list-marked opens them in
    // its own process.
    core::MainData main(dir_.string() + "/");
    data::DataSet& view = main.PS_DATABASE1;
    for (view.First(); !view.Eof(); view.Next()) {
      view.Edit();
      // The asterisk in SELECTED is what list-marked reads as a mark.
      view.FieldByName("SELECTED").SetAsString("*");
      view.Post();
    }
  }
  CliRun marked = Cli({"list-marked", "--org", "0012"});
  EXPECT_EQ(marked.status, 0);
  // ПЕТРОВ has no account, so his line starts with the comma; the account is not replaced by any
  // filler.
  EXPECT_EQ(marked.out, "40817810000000000001, ИВАНОВ ИВАН \n, ПЕТРОВ ИВАН \n");
  EXPECT_EQ(marked.err, "");
}

TEST_F(CliTest, CreditExportAsksBeforeARepeatedExport) {
  Cli({"import", Answer("0012", {}).string()});
  {
    core::MainData main(dir_.string() + "/");
    // The blank record is appended first and then edited, which gives the organization a register
    // heading without rows.
    main.VD_HEAD.AppendRecord({});
    main.VD_HEAD.Edit();
    // ID and INUMBER differ on purpose: --register 4 finds this register, so the lookup goes by ID
    // and not by the register's own number.
    main.VD_HEAD.FieldByName("ID").SetAsInteger(4);
    main.VD_HEAD.FieldByName("INUMBER").SetAsInteger(1);
    main.VD_HEAD.FieldByName("NUM_REESTR").SetAsString("0012");
    main.VD_HEAD.FieldByName("SUMMA").SetAsFloat(10);
    main.VD_HEAD.Post();
  }
  CliRun unknown = Cli({"export-credit", "--org", "0012", "--register", "5"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("Реестр 5 не найден"), std::string::npos);

  CliRun first = Cli({"--codepage", "win", "export-credit", "--org", "0012", "--register", "4"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.err, "");
  std::vector<std::string> lines = Texts(first.out);
  ASSERT_EQ(lines.size(), 2u);
  fs::path file = lines[0].substr(lines[0].find(": ") + 2);
  EXPECT_TRUE(file.filename().string().ends_with("_1.txt"));
  // The sum 10 is written with two decimals and a point, and the line ends in CR LF.
  EXPECT_NE(ReadBytes(file).find(cp1251::FromUtf8("Итоговая сумма;10.00\r\n")), std::string::npos);

  // The export above was recorded, so the same command now puts a question. Without --again it
  // counts as declined: the question goes to standard error, nothing to standard output, and the
  // status is 3.
  CliRun declined = Cli({"export-credit", "--org", "0012", "--register", "4"});
  EXPECT_EQ(declined.status, 3);
  EXPECT_EQ(declined.out, "");
  EXPECT_TRUE(declined.err.starts_with("Реестр выгружался "));
  EXPECT_TRUE(declined.err.ends_with("\r\nВыгрузить повторно?\n"));

  EXPECT_EQ(Cli({"export-credit", "--org", "0012", "--register", "4", "--again"}).status, 0);
}

TEST_F(CliTest, BadCommandLinesAndUnknownOrganizations) {
  // Besides missing and unknown words, the list holds a value that is no number, a code page other
  // than dos or win, and an option that belongs to another command. The last line is well formed
  // and fails only because organization 0099 does not exist.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"nothing"},
      {"orgs", "--bogus"},
      {"export-cards"},
      {"export-cards", "--org"},
      {"export-credit", "--org", "0012"},
      {"export-credit", "--org", "0012", "--register", "x"},
      {"import"},
      {"import", "a", "b"},
      {"--codepage", "utf8", "orgs"},
      {"list-marked", "--org", "0012", "--marked"},
      {"export-cards", "--org", "0099"},
  };
  for (const auto& args : bad) {
    CliRun r = Cli(args);
    EXPECT_EQ(r.status, 1) << ::testing::PrintToString(args);
    EXPECT_FALSE(r.err.empty());
    // Standard output must stay empty on a refusal, so a script that reads it never takes an error
    // text for data.
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
