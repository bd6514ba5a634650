#include "exchange/bank_import.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "core/recode.h"
#include "exchange/card_register.h"
#include "exchange/exchange_layout.h"
#include "exchange/export_file.h"
#include "exchange_test_support.h"
#include "fake_exchange_data.h"
#include "framework/data/cp1251.h"
#include "tests/support/file_bytes.h"

namespace exchange::test {
namespace {

using testsupport::WriteBytes;

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kStamp = "31.01.2024 14:05:09  ";

// An employee line with the given fields (0-based), the others empty.
std::string EmployeeLine(std::map<int, std::string> fields) {
  // Sized to the full field count, so a line has all its separators even where fields are empty.
  // Keys count from 0 while the importer's messages count from 1: key 5 is reported as "поле 6".
  std::vector<std::string> values(kCardFieldCount);
  for (auto& [i, v] : fields) values[i] = v;
  return JoinFields(values);
}

// Dates in the file are day/month/year with slashes, so the default is 5 March 1980, which the
// test tables are given as 05.03.1980. Key 29 is the last of the 30 fields.
std::string Ivanov(std::string account, std::string cardType = "MIR", std::string birthday = "05/03/1980") {
  return EmployeeLine({{0, cardType}, {1, "ИВАНОВ"}, {2, "ИВАН"}, {3, "ИВАНОВИЧ"}, {5, birthday}, {29, account}});
}

// A Windows exchange text in 1251 bytes.
std::string ExchangeBytes(const std::string& number, const std::string& name, const Lines& lines) {
  // Four header lines come before the employees: signature, number, name and a rule of dashes. The
  // pieces are UTF-8, so the conversion is done once, on the finished text.
  std::string text = "CUS0001TL\r\nНомер реестра;" + number + "\r\nНазвание предприятия;" + name +
                     "\r\n-----------------------------------------------\r\n";
  for (const std::string& l : lines) text += l + "\r\n";
  return cp1251::FromUtf8(text);
}

// The 30 exchange fields of the view's current employee, as the export reads them.
Lines Row(data::DataSet& view) {
  Lines row;
  for (const CardField& f : kCardFields) row.push_back(view.FieldByName(f.column).AsString());
  return row;
}

std::vector<Lines> Rows(data::DataSet& view) {
  std::vector<Lines> rows;
  if (view.IsEmpty()) return rows;
  for (view.First(); !view.Eof(); view.Next()) rows.push_back(Row(view));
  return rows;
}

class BankImportTest : public ::testing::Test {
 protected:
  // folder_ is declared before t_ because members are built in declaration order and the context
  // takes the folder.
  BankImportTest() : t_(folder_) {}

  ImportResult Import(const std::string& bytes) {
    fs::path file = folder_.Path() / "FROM_BANK" / "answer.txt";
    WriteBytes(file, bytes);
    return ImportFromFile(file, data_, t_.ctx);
  }
  // The log without its time stamps.
  Lines Log() const {
    Lines out;
    // The stamp is cut only where it is present: the blank line that closes a log has none and
    // passes unchanged.
    for (const std::string& l : t_.info.lines()) out.push_back(l.starts_with(kStamp) ? l.substr(kStamp.size()) : l);
    return out;
  }

  ExchangeFolder folder_;
  TestContext t_;
  FakeExchangeData data_;
};

TEST_F(BankImportTest, ANewOrganizationIsCreatedSelectedAndFilled) {
  data_.AddOrganization("0001", "Первая");
  // The second employee has a last name only, which shows how missing fields read afterwards: a
  // null birth date, and 0 for the country code.
  ImportResult r =
      Import(ExchangeBytes("0012", "ООО Ромашка", {Ivanov("40817810000000000001"), EmployeeLine({{1, "ПЕТРОВ"}})}));
  EXPECT_TRUE(r.exchangeText);
  EXPECT_EQ(r.processed, 2);
  EXPECT_EQ(r.added, 2);
  EXPECT_EQ(r.updates, 0);
  Organization current = CurrentOrganization(data_);
  EXPECT_EQ(current.number, "0012");
  EXPECT_EQ(current.name, "ООО Ромашка");
  data::DataSet& view = data_.Employees();
  ASSERT_EQ(view.RecordCount(), 2);
  view.First();
  EXPECT_EQ(view.FieldByName("num_reestr").AsString(), "0012");
  EXPECT_EQ(view.FieldByName("BIRTHDAY").AsDate(), *data::Date::FromYmd(1980, 3, 5));
  EXPECT_EQ(view.FieldByName("NCARD").AsString(), "40817810000000000001");
  EXPECT_EQ(view.FieldByName("DELETED").AsString(), "");
  view.Next();
  EXPECT_TRUE(view.FieldByName("BIRTHDAY").IsNull());
  EXPECT_EQ(view.FieldByName("CNTR_COD").AsInteger(), 0);
  // One refresh for the whole import, not one for each of the two added employees.
  EXPECT_EQ(data_.refreshes(), 1);
  EXPECT_EQ(Log(), (Lines{"Импорт из файла " + PathText(folder_.Path() / "FROM_BANK" / "answer.txt"),
                          "Добавлен: ИВАНОВ ИВАН ИВАНОВИЧ", "Добавлен: ПЕТРОВ  ", "Обработано записей: 2",
                          "Добавлено: 2", "Обновлено: 0", "Импорт завершен.", ""}));
  EXPECT_EQ(t_.messages.Texts(widgets::ScriptedMessages::Kind::Info), Lines{"Импорт завершен."});
}

TEST_F(BankImportTest, AccountAndCardTypeAreTwoUpdatesAndASecondImportChangesNothing) {
  data_.AddOrganization("0012", "ООО Ромашка");
  data_.AddEmployee({{"LAST_NAME", "ИВАНОВ"},
                     {"FIRST_NAME", "ИВАН"},
                     {"SECOND_NAM", "ИВАНОВИЧ"},
                     {"BIRTHDAY", "05.03.1980"},
                     {"CKN_NUM", "VISA"},
                     {"CITY", "Москва"}});
  std::string bytes = ExchangeBytes("0012", "ООО Ромашка", {Ivanov("40817810000000000001")});
  ImportResult first = Import(bytes);
  // One employee gives two updates, since account and card type are counted apart: the account is
  // filled in and VISA becomes MIR.
  EXPECT_EQ(first.updates, 2);
  EXPECT_EQ(first.added, 0);
  Lines log = Log();
  EXPECT_EQ(log[1], "Обновлен счет: ИВАНОВ ИВАН ИВАНОВИЧ");
  EXPECT_EQ(log[2], "Обновлен тип карты: ИВАНОВ ИВАН ИВАНОВИЧ");
  data_.Employees().First();
  EXPECT_EQ(data_.Employees().FieldByName("NCARD").AsString(), "40817810000000000001");
  EXPECT_EQ(data_.Employees().FieldByName("CKN_NUM").AsString(), "MIR");
  EXPECT_EQ(data_.Employees().FieldByName("CITY").AsString(), "Москва");  // nothing else changes

  ImportResult second = Import(bytes);
  EXPECT_EQ(second.processed, 1);
  EXPECT_EQ(second.updates, 0);
  EXPECT_EQ(second.added, 0);
  EXPECT_EQ(data_.EmployeeCount(), 1);
}

TEST_F(BankImportTest, AnEmptyAccountKeepsTheStoredOneWhileTheCardTypeIsUpdated) {
  data_.AddOrganization("0012", "ООО Ромашка");
  data_.AddEmployee({{"LAST_NAME", "ИВАНОВ"},
                     {"FIRST_NAME", "ИВАН"},
                     {"SECOND_NAM", "ИВАНОВИЧ"},
                     {"BIRTHDAY", "05.03.1980"},
                     {"CKN_NUM", "VISA"},
                     {"NCARD", "40817810000000000001"}});
  // Only the change from VISA to MIR counts. A line without an account must not erase the stored
  // one: a card export that is read back carries no accounts, so erasing here would lose them.
  ImportResult r = Import(ExchangeBytes("0012", "ООО Ромашка", {Ivanov("", "MIR")}));
  EXPECT_EQ(r.updates, 1);
  data_.Employees().First();
  EXPECT_EQ(data_.Employees().FieldByName("NCARD").AsString(), "40817810000000000001");
  EXPECT_EQ(data_.Employees().FieldByName("CKN_NUM").AsString(), "MIR");
}

TEST_F(BankImportTest, MatchingFollowsNamesBirthDateCaseAndTheView) {
  data_.AddOrganization("0013", "Другая");
  data_.AddEmployee({{"LAST_NAME", "ИВАНОВ"}, {"FIRST_NAME", "ИВАН"}, {"SECOND_NAM", "ИВАНОВИЧ"}});
  data_.AddOrganization("0012", "ООО Ромашка");
  // Of the three namesakes in 0012 this one is archived by DELETED, so the view starts with the
  // one born in 1970. The namesake in 0013 is outside the view as well.
  data_.AddEmployee({{"LAST_NAME", "ИВАНОВ"}, {"FIRST_NAME", "ИВАН"}, {"SECOND_NAM", "ИВАНОВИЧ"}, {"DELETED", "*"}});
  data_.AddEmployee({{"LAST_NAME", "ИВАНОВ"},
                     {"FIRST_NAME", "ИВАН"},
                     {"SECOND_NAM", "ИВАНОВИЧ"},
                     {"BIRTHDAY", "01.01.1970"},
                     {"CKN_NUM", "MIR"}});
  data_.AddEmployee({{"LAST_NAME", "ИВАНОВ"}, {"FIRST_NAME", "ИВАН"}, {"SECOND_NAM", "ИВАНОВИЧ"}, {"CKN_NUM", "MIR"}});
  // Line one has no birth date to compare and takes the 1970 record; the 1980 of line two fits
  // neither that record nor the one without a date; line three differs in letter case. Two records
  // in the view plus two added give the four checked below.
  ImportResult r =
      Import(ExchangeBytes("0012", "ООО Ромашка",
                           {Ivanov("40817810000000000001", "MIR", ""),  // names only: the first of the view
                            Ivanov("", "MIR", "05/03/1980"),            // another birth date: added
                            EmployeeLine({{1, "Иванов"}, {2, "ИВАН"}, {3, "ИВАНОВИЧ"}})}));  // letter case: added
  EXPECT_EQ(r.updates, 1);
  EXPECT_EQ(r.added, 2);
  data::DataSet& view = data_.Employees();
  view.First();
  EXPECT_EQ(view.FieldByName("NCARD").AsString(), "40817810000000000001");
  EXPECT_EQ(view.FieldByName("BIRTHDAY").AsDate(), *data::Date::FromYmd(1970, 1, 1));
  EXPECT_EQ(view.RecordCount(), 4);  // the archived and the other organization's stay out
}

// The zero date is how an export writes an empty birth date: the bank's
// answer to it belongs to the namesake without a date, not to the first one.
TEST_F(BankImportTest, TheZeroDateMatchesOnlyAnEmployeeWithoutBirthDate) {
  data_.AddOrganization("0012", "ООО Ромашка");
  // This namesake stands first in the view and has a date; a match by names alone would overwrite
  // its account ending in 1.
  data_.AddEmployee({{"LAST_NAME", "ИВАНОВ"},
                     {"FIRST_NAME", "ИВАН"},
                     {"SECOND_NAM", "ИВАНОВИЧ"},
                     {"BIRTHDAY", "01.01.1970"},
                     {"CKN_NUM", "MIR"},
                     {"NCARD", "40817810000000000001"}});
  data_.AddEmployee({{"LAST_NAME", "ИВАНОВ"}, {"FIRST_NAME", "ИВАН"}, {"SECOND_NAM", "ИВАНОВИЧ"}, {"CKN_NUM", "MIR"}});
  ImportResult r = Import(ExchangeBytes("0012", "ООО Ромашка", {Ivanov("40817810000000000002", "MIR", "30/12/1899")}));
  EXPECT_EQ(r.updates, 1);
  EXPECT_EQ(r.added, 0);
  data::DataSet& view = data_.Employees();
  view.First();
  EXPECT_EQ(view.FieldByName("NCARD").AsString(), "40817810000000000001");
  // The undated namesake got the new account. Its card type was MIR already, so the account is the
  // single update.
  view.Next();
  EXPECT_EQ(view.FieldByName("NCARD").AsString(), "40817810000000000002");

  // Without a namesake lacking a date, the line adds one (stored without a
  // date), and the next import of it finds that one.
  data_.AddOrganization("0013", "Другая");
  data_.AddEmployee(
      {{"LAST_NAME", "ИВАНОВ"}, {"FIRST_NAME", "ИВАН"}, {"SECOND_NAM", "ИВАНОВИЧ"}, {"BIRTHDAY", "01.01.1970"}});
  // In 0013 the only namesake is dated 1970, so the first import adds a record. It is stored with
  // a null date rather than 30.12.1899, and the second import has to match the same line to that
  // null.
  const std::string answer = ExchangeBytes("0013", "Другая", {Ivanov("", "MIR", "30/12/1899")});
  EXPECT_EQ(Import(answer).added, 1);
  view.Last();
  EXPECT_TRUE(view.FieldByName("BIRTHDAY").IsNull());
  EXPECT_EQ(Import(answer).added, 0);
}

TEST_F(BankImportTest, AnEmployeeAddedByTheImportIsFoundByItsLaterLines) {
  data_.AddOrganization("0012", "ООО Ромашка");
  ImportResult r =
      Import(ExchangeBytes("0012", "ООО Ромашка", {Ivanov("", "MIR", ""), Ivanov("40817810000000000001")}));
  // The second line gives a birth date the first did not store: added too.
  EXPECT_EQ(r.added, 2);
  // Both records from the first import carry the same names. A line without a date takes the first
  // of them, whose account was still empty, so this is an update and not a third record.
  r = Import(ExchangeBytes("0012", "ООО Ромашка", {Ivanov("40817810000000000002", "MIR", "")}));
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(r.updates, 1);
  data_.Employees().First();
  EXPECT_EQ(data_.Employees().FieldByName("NCARD").AsString(), "40817810000000000002");
}

// Keys 5, 8, 12 and 16 appear as fields 6, 9, 13 and 17 in the messages. The refused lines cover
// too few fields, a day that does not exist, dots in place of slashes, letters in a numeric code
// and a negative code. The last one has two faults, which are reported together in one log line,
// joined by a semicolon.
TEST_F(BankImportTest, LinesThatCannotBeStoredAreReportedAndSkipped) {
  data_.AddOrganization("0012", "ООО Ромашка");
  // Each refused line, and what the report names in the line after it (none
  // for a wrong field count).
  const std::pair<std::string, std::string> bad[] = {
      {"ИВАНОВ^ИВАН^", ""},
      {EmployeeLine({{1, "ДАТОВ"}, {5, "31/02/1980"}}), "Неверная дата рождения (поле 6): «31/02/1980»"},
      {EmployeeLine({{1, "ВЫДАЧИН"}, {12, "1.2.2003"}}), "Неверная дата выдачи документа (поле 13): «1.2.2003»"},
      {EmployeeLine({{1, "СТРАНОВ"}, {8, "RU"}}), "Неверный код страны (поле 9): «RU»"},
      {EmployeeLine({{1, "РЕГИОНОВ"}, {16, "66a"}}), "Неверный код региона (поле 17): «66a»"},
      {EmployeeLine({{1, "ДВАЖДЫ"}, {5, "1980"}, {16, "-1"}}),
       "Неверная дата рождения (поле 6): «1980»; Неверный код региона (поле 17): «-1»"},
  };
  Lines lines, expected = {"Импорт из файла " + (folder_.Path() / "FROM_BANK" / "answer.txt").string()};
  for (const auto& [line, problem] : bad) {
    lines.push_back(line);
    expected.push_back("Некорректный формат строки: " + line);
    if (!problem.empty()) expected.push_back(problem);
  }
  lines.push_back(EmployeeLine({{1, "ВЕРНЫЙ"}}));
  expected.push_back("Добавлен: ВЕРНЫЙ  ");
  // An empty line is reported too, but leaves no employee out.
  lines.push_back("");
  expected.push_back("Некорректный формат строки: ");
  ImportResult r = Import(ExchangeBytes("0012", "ООО Ромашка", lines));
  EXPECT_EQ(r.processed, 1);
  EXPECT_EQ(r.added, 1);
  EXPECT_EQ(r.skipped, 6);
  Lines log = Log();
  // The log goes on with the totals, which this test leaves out by cutting it to the 14 expected
  // lines. Taking the minimum keeps a log that is too short from being padded with empty lines.
  log.resize(std::min(log.size(), expected.size()));
  EXPECT_EQ(log, expected);
  EXPECT_EQ(data_.EmployeeCount(), 1);
}

TEST_F(BankImportTest, AFieldWithAControlCharacterOrAnUndefinedByteIsRefusedAndTheRestImported) {
  // A name cut at a NUL would not match its employee again, and 0x98 has no
  // character to store: each line is reported, escaped, with the field named.
  data_.AddOrganization("0012", "ООО Ромашка");
  struct Case {
    std::string line;  // "@98@" stands for the byte 0x98
    std::string shown, problem;
  };
  const Case cases[] = {
      {EmployeeLine({{1, "ИВ@98@АНОВ"}}), EmployeeLine({{1, "ИВ\\x98АНОВ"}}),
       "Символ, которого нет в кодировке Windows-1251 (поле 2): «ИВ\\x98АНОВ»"},
      {EmployeeLine({{1, std::string("ИВ") + '\0' + "АНОВ"}}), EmployeeLine({{1, "ИВ\\x00АНОВ"}}),
       "Управляющий символ (поле 2): «ИВ\\x00АНОВ»"},
      {EmployeeLine({{1, "ПЕТРОВ"}, {18, "Мо\x1B[2Jсква"}}), EmployeeLine({{1, "ПЕТРОВ"}, {18, "Мо\\x1B[2Jсква"}}),
       "Управляющий символ (поле 19): «Мо\\x1B[2Jсква»"},
      // the BEL at the field's end is trimmed away, the tab inside stays
      {EmployeeLine({{1, "СИДОРОВ"}, {2, "ИВ\tАН\a"}}), EmployeeLine({{1, "СИДОРОВ"}, {2, "ИВ\\x09АН\\x07"}}),
       "Управляющий символ (поле 3): «ИВ\\x09АН»"},
  };
  Lines lines, expected = {"Импорт из файла " + PathText(folder_.Path() / "FROM_BANK" / "answer.txt")};
  for (const Case& c : cases) {
    lines.push_back(c.line);
    expected.push_back("Некорректный формат строки: " + c.shown);
    expected.push_back(c.problem);
  }
  lines.push_back(EmployeeLine({{1, "ВЕРНЫЙ"}}));
  expected.push_back("Добавлен: ВЕРНЫЙ  ");
  std::string bytes = ExchangeBytes("0012", "ООО Ромашка", lines);
  for (std::size_t at; (at = bytes.find("@98@")) != std::string::npos;) bytes.replace(at, 4, "\x98");
  for (int run = 1; run <= 2; ++run) {
    const std::size_t before = t_.info.lines().size();
    ImportResult r = Import(bytes);
    EXPECT_EQ(r.skipped, 4) << run;
    EXPECT_EQ(r.added, run == 1 ? 1 : 0) << "the same file again adds nothing";
    EXPECT_EQ(data_.EmployeeCount(), 1) << run;
    Lines log = Log();
    log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(before));
    log.resize(std::min(log.size(), expected.size()));
    if (run == 2) expected.pop_back(), log.pop_back();  // the second time nothing is added
    EXPECT_EQ(log, expected) << run;
  }
}

TEST_F(BankImportTest, AnOrganizationNameWithAControlCharacterChangesNothing) {
  try {
    Import(ExchangeBytes("0012", "ООО \x1B]0;Ромашка\a", {Ivanov("")}));
    ADD_FAILURE() << "imported";
  } catch (const ExchangeError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Название организации содержит недопустимый символ: «ООО \\x1B]0;Ромашка». Импорт не выполнен.");
  }
  EXPECT_EQ(data_.Organizations().RecordCount(), 0);
  EXPECT_EQ(data_.EmployeeCount(), 0);
}

TEST_F(BankImportTest, ALineAbove64KbIsReportedUnreadAndTheNextOneImported) {
  data_.AddOrganization("0012", "ООО Ромашка");
  const std::string huge = EmployeeLine({{1, "ДЛИННОВ"}, {18, std::string(70000, 'x')}});
  ImportResult r = Import(ExchangeBytes("0012", "ООО Ромашка", {huge, EmployeeLine({{1, "КОРОТКОВ"}})}));
  EXPECT_EQ(r.skipped, 1);
  EXPECT_EQ(r.added, 1);
  const Lines log = Log();
  ASSERT_GE(log.size(), 4u);
  // The line's first 200 bytes in 1251; ДЛИННОВ takes 7 bytes more in UTF-8.
  EXPECT_EQ(log[1], "Некорректный формат строки: " + huge.substr(0, 200 + 7) + "…");
  EXPECT_EQ(log[2], "Строка длиннее 64 КБ");
  EXPECT_EQ(log[3], "Добавлен: КОРОТКОВ  ");
}

TEST_F(BankImportTest, AKnownNumberUnderAnotherNameSelectsThatOrganization) {
  data_.AddOrganization("0012", "Старое имя");
  data_.AddEmployee({{"LAST_NAME", "ИВАНОВ"}, {"FIRST_NAME", "ИВАН"}, {"SECOND_NAM", "ИВАНОВИЧ"}});
  data_.AddOrganization("0013", "Другая");
  // The organization is looked up by number. The name in the file neither renames 0012 nor creates
  // a third organization, and the selection moves from 0013 to 0012, where ИВАНОВ is found.
  ImportResult r = Import(ExchangeBytes("0012", "Новое имя", {Ivanov("40817810000000000001", "", "")}));
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(r.updates, 1);
  Organization current = CurrentOrganization(data_);
  EXPECT_EQ(current.number, "0012");
  EXPECT_EQ(current.name, "Старое имя");
  EXPECT_EQ(data_.Organizations().RecordCount(), 2);
}

TEST_F(BankImportTest, ARefusedNumberChangesNothing) {
  data_.AddOrganization("0012", "ООО Ромашка");
  data_.AddEmployee({{"LAST_NAME", "ИВАНОВ"}, {"FIRST_NAME", "ИВАН"}});
  // The passes share one data set, so each refused number must leave it as it was for the next.
  // The refusal has to come before an organization is created or selected and before a line is
  // added.
  for (const char* number : {"12*", "00123", "", "1/2", "'1'"}) {
    EXPECT_THROW(Import(ExchangeBytes(number, "Чужая", {Ivanov("")})), ExchangeError) << number;
    EXPECT_EQ(data_.Organizations().RecordCount(), 1);
    EXPECT_EQ(data_.EmployeeCount(), 1);
    EXPECT_EQ(CurrentOrganization(data_).number, "0012");
  }
}

TEST_F(BankImportTest, AnotherTextIsReportedAndChangesNothing) {
  // The third text resembles an exchange file, with the same number line, but has another first
  // line and another name label.
  for (const std::string& bytes : {std::string(), std::string("hello\r\n"),
                                   cp1251::FromUtf8("IRBAL01\r\nНомер реестра;1\r\nНазвание организации;x\r\n")}) {
    FakeExchangeData data;
    TestContext t(folder_);
    ImportResult r = ImportFromClipboardText(cp1251::ToUtf8(bytes), data, t.ctx);
    EXPECT_FALSE(r.exchangeText);
    EXPECT_EQ(t.info.lines(),
              (Lines{kStamp + "Импорт из буфера обмена", kStamp + "Данные не соответствуют формату обмена.", ""}));
    EXPECT_EQ(t.messages.Texts(widgets::ScriptedMessages::Kind::Info),
              Lines{"Данные не соответствуют формату обмена."});
    EXPECT_TRUE(data.Organizations().IsEmpty());
  }
}

TEST_F(BankImportTest, ClipboardTextGoesThroughATemporaryFileThatIsRemoved) {
  testsupport::TempFolder tmp;
#ifdef _WIN32
  const char* const tempVariable = "TMP";  // the first one GetTempPath reads
#else
  const char* const tempVariable = "TMPDIR";
#endif
  const bool had = qEnvironmentVariableIsSet(tempVariable);
  const QByteArray saved = qgetenv(tempVariable);
  qputenv(tempVariable, tmp.Path().string().c_str());
  std::string text = cp1251::ToUtf8(ExchangeBytes("0012", "ООО Ромашка", {Ivanov("")}));
  ImportResult r = ImportFromClipboardText(text, data_, t_.ctx);
  had ? qputenv(tempVariable, saved) : qunsetenv(tempVariable);
  EXPECT_EQ(r.added, 1);
  // The text ended with a line break; the one added after it leaves an empty last line.
  EXPECT_EQ(Log()[2], "Некорректный формат строки: ");
  EXPECT_TRUE(fs::is_empty(tmp.Path()));
}

TEST_F(BankImportTest, ProgressRunsFromZeroToTheUsedLines) {
  std::vector<std::pair<int, int>> steps;
  fs::path file = folder_.Path() / "answer.txt";
  WriteBytes(file, ExchangeBytes("0012", "x", {Ivanov(""), "bad", EmployeeLine({{1, "ПЕТРОВ"}})}));
  ImportFromFile(file, data_, t_.ctx, {[&](int done, int total) { steps.push_back({done, total}); }});
  // Each step gives the number of lines already done, so the last one is 2 of 3. The four header
  // lines do not count; the malformed line does.
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
}

// The export written by this program comes back whole, in both code pages,
// for names of letters, digits and plain punctuation.
TEST_F(BankImportTest, ReadsBackWhatTheCardExportWrote) {
  for (core::CodePage cp : {core::CodePage::Windows, core::CodePage::Dos}) {
    FakeExchangeData source;
    source.AddOrganization("0012", "ООО Ромашка-2, цех (№5)");
    source.AddEmployee({{"CKN_NUM", "MIR"},
                        {"LAST_NAME", "ЁЖИКОВ"},
                        {"FIRST_NAME", "ПЁТР"},
                        {"SECOND_NAM", "СЕМЁНОВИЧ"},
                        {"CUS_MAIL", "М"},
                        {"BIRTHDAY", "05.03.1980"},
                        {"BIRPLC", "г. Екатеринбург"},
                        {"CITIZEN", "Р"},
                        {"CNTR_COD", "643"},
                        {"DOC_TYPE", "Р"},
                        {"DOC_SER", "6501"},
                        {"DOC_NUM", "123456"},
                        {"DOC_WHEN", "01.02.2003"},
                        {"DOC_WHO", "ОВД №5, г. Екатеринбург"},
                        {"ENAME", "PETR"},
                        {"EFNAME", "EZHIKOV"},
                        {"REG", "66"},
                        {"CITY", "Екатеринбург"},
                        {"STREET", "8 Марта"},
                        {"HOUSE", "5/1"},
                        {"PHONE1", "9120000000"},
                        {"SNILS", "11223344595"},
                        {"DOC_PODR", "660-001"}});
    source.AddEmployee({{"LAST_NAME", "ИВАНОВА"},
                        {"FIRST_NAME", "АННА"},
                        {"BIRTHDAY", "31.12.1999"},
                        {"DOC_WHEN", "01.01.2020"},
                        {"CNTR_COD", "0"},
                        {"REG", "0"}});
    data::MemTable staging;
    DefineCardStaging(staging);
    TestContext out(folder_, cp);
    CardExportResult written = ExportCardRegister(source, staging, false, out.ctx);

    FakeExchangeData target;
    // This context is built alike in both passes, so it gives no hint of the file's code page: the
    // importer has to tell it from the file.
    TestContext in(folder_);
    ImportResult r = ImportFromFile(written.file, target, in.ctx);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(CurrentOrganization(target).name, "ООО Ромашка-2, цех (№5)");
    EXPECT_EQ(Rows(target.Employees()), Rows(source.Employees()));

    // Read back into its own organization, after one employee got an
    // account: nothing is added, and the account is not wiped.
    source.Employees().First();
    // The account is set only after the file was written, so the file has none for this employee.
    // The importer must still match both lines by names and birth date and keep the stored
    // account.
    source.Employees().Edit();
    source.Employees().FieldByName("NCARD").SetAsString("40817810000000000001");
    source.Employees().Post();
    ImportResult again = ImportFromFile(written.file, source, in.ctx);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.updates, 0);
    source.Employees().First();
    EXPECT_EQ(source.Employees().FieldByName("NCARD").AsString(), "40817810000000000001");
    staging.Close();
  }
}

}  // namespace
}  // namespace exchange::test
