/*
 * Exports the employees without an account to a text file and compares the bytes with stored
 * golden files. The fixture's data holds employees that qualify next to ones that must be left
 * out, and a staging table defined beforehand is handed to the export. A TestContext brings its
 * own log, clipboard and code page, so both code pages can be checked on the same data. The
 * failure tests rely on the order of steps: heading and code page are logged, the file is written,
 * and only then come the count and the clipboard.
 */
#include "exchange/card_register.h"

#include <gtest/gtest.h>

#include "exchange/export_file.h"
#include "exchange_test_support.h"
#include "fake_exchange_data.h"
#include "framework/data/cp1251.h"
#include "tests/support/file_bytes.h"

namespace exchange::test {
namespace {

using testsupport::ReadBytes;

// A plain pointer here, so the literals added to it below are wrapped in std::string; two pointers
// cannot be added.
const char* const kStamp = "31.01.2024 14:05:09  ";

// The employees of the golden files: Cyrillic and empty fields, "№" and a
// soft hyphen (which the DOS conversion turns into 0xC4).
void FillEmployees(FakeExchangeData& data) {
  // Added before 0012, so it is not the selected organization and ЧУЖОВ must not appear in an
  // export.
  data.AddOrganization("0013", "Другая");
  data.AddEmployee({{"LAST_NAME", "ЧУЖОВ"}, {"FIRST_NAME", "ИВАН"}});
  data.AddOrganization("0012", "ООО «Ромашка»; цех^2");
  data.AddEmployee({{"CKN_NUM", "MIR"},
                    {"LAST_NAME", "ЁЖИКОВ"},
                    {"FIRST_NAME", "ПЁТР"},
                    {"SECOND_NAM", "СЕМЁНОВИЧ"},
                    {"CUS_MAIL", "М"},
                    {"BIRTHDAY", "05.03.1980"},
                    {"BIRPLC", "г. Екатерин\u00ADбург"},
                    {"CITIZEN", "Р"},
                    {"CNTR_COD", "643"},
                    {"DOC_TYPE", "Р"},
                    {"DOC_SER", "6501"},
                    {"DOC_NUM", "123456"},
                    {"DOC_WHEN", "01.02.2003"},
                    {"DOC_WHO", "ОВД №5 г. Екатеринбурга"},
                    {"ENAME", "PETR"},
                    {"EFNAME", "EZHIKOV"},
                    {"REG", "66"},
                    {"REGION", "Верх-Исетский"},
                    {"CITY", "Екатеринбург"},
                    {"PLACE_TYPE", "г"},
                    {"STREET_TYP", "ул"},
                    {"STREET", "Ленина"},
                    {"HOUSE", "5а"},
                    {"FLAT", "12"},
                    {"PHONE1", "9120000000"},
                    {"SNILS", "11223344595"},
                    {"DOC_PODR", "660-001"},
                    {"SELECTED", "*"}});
  data.AddEmployee({{"LAST_NAME", "ИВАНОВА"}, {"FIRST_NAME", "АННА"}});
  // An account of spaces counts as none. A full export therefore holds ЁЖИКОВ, ИВАНОВА and
  // ПРОБЕЛОВ, which makes 3, while СЧЕТОВ has an account and АРХИВОВ is archived.
  data.AddEmployee({{"LAST_NAME", "ПРОБЕЛОВ"}, {"FIRST_NAME", "СЧЕТ"}, {"NCARD", "   "}});
  data.AddEmployee(
      {{"LAST_NAME", "СЧЕТОВ"}, {"FIRST_NAME", "ЕСТЬ"}, {"SELECTED", "*"}, {"NCARD", "40817810000000000001"}});
  data.AddEmployee({{"LAST_NAME", "АРХИВОВ"}, {"FIRST_NAME", "АРХИП"}, {"DELETED", "*"}, {"SELECTED", "*"}});
}

class CardRegisterTest : public ::testing::Test {
 protected:
  CardRegisterTest() {
    FillEmployees(data_);
    DefineCardStaging(staging_);
  }
  ~CardRegisterTest() override { staging_.Close(); }

  ExchangeFolder folder_;
  FakeExchangeData data_;
  data::MemTable staging_;
};

TEST_F(CardRegisterTest, WritesEveryEmployeeWithoutAccountInWindowsText) {
  TestContext t(folder_, core::CodePage::Windows);
  data_.Employees().First();
  // Moves off the first record, so the bookmark check below would notice an export that leaves the
  // cursor at the start or the end.
  data_.Employees().Next();
  data::Bookmark before = data_.Employees().GetBookmark();

  CardExportResult r = ExportCardRegister(data_, staging_, false, t.ctx);

  EXPECT_EQ(r.file, folder_.Path("TO_BANK") / "0012_20240131.txt");
  EXPECT_EQ(r.count, 3);
  std::string bytes = ReadBytes(r.file);
  // CompareWithGolden returns an empty string on a match; any other text is shown by the failed
  // expectation.
  EXPECT_EQ(CompareWithGolden(bytes, "cards_win.txt"), "");
  EXPECT_EQ(t.clipboard, bytes);
  EXPECT_EQ(t.info.lines(),
            (std::vector<std::string>{kStamp + ("Выгрузка реестра на открытие карт: " + PathText(r.file)),
                                      kStamp + std::string("Установлена кодировка: WINDOWS"),
                                      kStamp + std::string("Выгружено: 3"),
                                      kStamp + std::string("Реестр скопирован в буфер обмена.")}));
  EXPECT_EQ(data_.Employees().GetBookmark(), before);
  EXPECT_TRUE(t.messages.entries().empty());
}

TEST_F(CardRegisterTest, DosFileHoldsCp866WhileTheClipboardGetsTheWindowsText) {
  TestContext t(folder_, core::CodePage::Dos);
  CardExportResult r = ExportCardRegister(data_, staging_, false, t.ctx);
  EXPECT_EQ(CompareWithGolden(ReadBytes(r.file), "cards_dos.txt"), "");
  EXPECT_EQ(CompareWithGolden(t.clipboard, "cards_win.txt"), "");
  EXPECT_EQ(t.info.lines()[1], kStamp + std::string("Установлена кодировка: DOS"));
}

TEST_F(CardRegisterTest, MarkedOnlySkipsMarkedEmployeesWithAccounts) {
  TestContext t(folder_);
  CardExportResult r = ExportCardRegister(data_, staging_, true, t.ctx);
  // Three employees of 0012 are marked, but one has an account and one is archived. The five line
  // ends below are the four header lines and ЁЖИКОВ's.
  EXPECT_EQ(r.count, 1);
  std::string bytes = ReadBytes(r.file);
  EXPECT_NE(bytes.find(cp1251::FromUtf8("^ЁЖИКОВ^")), std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 5);
}

TEST_F(CardRegisterTest, ASecondExportTheSameDayReplacesTheFile) {
  TestContext t(folder_);
  CardExportResult all = ExportCardRegister(data_, staging_, false, t.ctx);
  CardExportResult marked = ExportCardRegister(data_, staging_, true, t.ctx);
  EXPECT_EQ(all.file, marked.file);
  EXPECT_EQ(std::count_if(std::filesystem::directory_iterator(folder_.Path("TO_BANK")), {}, [](auto&) { return true; }),
            1);
  // ИВАНОВА is not marked, so finding her would mean that text of the first export was kept.
  EXPECT_EQ(ReadBytes(marked.file).find(cp1251::FromUtf8("ИВАНОВА")), std::string::npos);
}

TEST_F(CardRegisterTest, NoQualifyingEmployeeStillWritesTheHeader) {
  TestContext t(folder_);
  // The newly added organization becomes the current one and has no employees.
  data_.AddOrganization("0099", "Пустая");
  CardExportResult r = ExportCardRegister(data_, staging_, false, t.ctx);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(ReadBytes(r.file), t.clipboard);
  EXPECT_EQ(std::count(t.clipboard.begin(), t.clipboard.end(), '\n'), 4);
  EXPECT_EQ(t.info.lines()[2], kStamp + std::string("Выгружено: 0"));
}

TEST_F(CardRegisterTest, AnUnwritableFileStopsBeforeTheCountAndTheClipboard) {
  TestContext t(folder_);
  std::filesystem::remove_all(folder_.Path("TO_BANK"));
  EXPECT_THROW(ExportCardRegister(data_, staging_, false, t.ctx), ExchangeError);
  // The heading and the code page are logged before the write, so two lines remain; the count
  // would be the third.
  EXPECT_EQ(t.info.lines().size(), 2u);
  EXPECT_EQ(t.clipboardCalls, 0);
}

TEST_F(CardRegisterTest, ARefusedNumberWritesNothing) {
  for (const char* number : {"../x", "1*"}) {
    TestContext t(folder_);
    data_.AddOrganization(number, "Старые данные");
    EXPECT_THROW(ExportCardRegister(data_, staging_, false, t.ctx), ExchangeError) << number;
    EXPECT_TRUE(t.info.lines().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path("TO_BANK")));
    int entries = 0;
    // A directory weighs 1 and anything else 100, so one stray file would give 102 instead of 2.
    // The parent folder is checked because a number such as ../x would place the file there.
    for (auto& e : std::filesystem::directory_iterator(folder_.Path())) entries += e.is_directory() ? 1 : 100;
    EXPECT_EQ(entries, 2);  // TO_BANK and FROM_BANK, no file beside them
  }
}

}  // namespace
}  // namespace exchange::test
