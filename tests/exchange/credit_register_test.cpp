#include "exchange/credit_register.h"

#include <gtest/gtest.h>

#include "core/identifiers.h"
#include "exchange/export_file.h"
#include "exchange_test_support.h"
#include "framework/data/mem_table.h"
#include "tests/support/file_bytes.h"

namespace exchange::test {
namespace {

using testsupport::ReadBytes;

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using Kind = widgets::ScriptedMessages::Kind;

const std::string kStamp = "31.01.2024 14:05:09  ";

// The 20-digit account starting with the 19 digits that passes the key test.
std::string ValidAccount(const std::string& first19) {
  // Tries the ten possible last digits and takes the first that passes, so the tests need no key
  // worked out by hand. An empty result means that none passed.
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return "";
}

std::string Broken(std::string account) {
  // Needs all 20 characters, as it indexes the last one. That digit moves on by one, 4 to 5 and 9
  // to 0, so length and digits stay well formed and only the key is wrong.
  account[19] = account[19] == '9' ? '0' : account[19] + 1;
  return account;
}

class CreditRegisterTest : public ::testing::Test {
 protected:
  CreditRegisterTest() {
    header_.AddFieldDef("ID", data::FieldType::Integer);
    header_.AddFieldDef("NUM_REESTR", data::FieldType::String, 10);
    header_.AddFieldDef("DDATE", data::FieldType::Date);
    header_.AddFieldDef("DDATE_EXP", data::FieldType::String, 19);
    header_.AddFieldDef("INUMBER", data::FieldType::Integer);
    header_.AddFieldDef("PRSN_COUNT", data::FieldType::Integer);
    header_.AddFieldDef("CITIZEN", data::FieldType::String, 1);
    header_.AddFieldDef("COMMENT", data::FieldType::String, 255);
    header_.AddFieldDef("KVD", data::FieldType::String, 20);
    header_.AddFieldDef("SUMMA", data::FieldType::Float);
    header_.Open();
    rows_.AddFieldDef("ID", data::FieldType::Integer);
    rows_.AddFieldDef("PID", data::FieldType::Integer);
    rows_.AddFieldDef("NCARD", data::FieldType::String, 20);
    rows_.AddFieldDef("LAST_NAME", data::FieldType::String, 20);
    rows_.AddFieldDef("FIRST_NAME", data::FieldType::String, 20);
    rows_.AddFieldDef("SECOND_NAM", data::FieldType::String, 20);
    rows_.AddFieldDef("SUMMA", data::FieldType::Float);
    rows_.AddFieldDef("VZS", data::FieldType::Float);
    rows_.Open();
    // Another register's row comes first: only rows of register 17 are written.
    AddRow(16, ValidAccount("4081781000000000009"), "ЧУЖОЙ", "ИВАН", "", 10, 0);
    AddRow(17, ValidAccount("4081781000000000001"), "ЁЖИКОВ", "ПЁТР", "СЕМЁНОВИЧ", 1234.50, 0);
    AddRow(17, ValidAccount("4081781000000000002"), "ИВАНОВА", "АННА", "", 1000, 250.25);
    AddRow(17, "", "ПУСТОВ", "ИВАН", "ИВАНОВИЧ", 5, 0);
    AddRow(17, "4081781000000000003", "КОРОТКОВ", "ИВАН", "", 5, 0);
    AddRow(17, "40817810 00000000003", "ПРОБЕЛОВ", "ИВАН", "", 5, 0);
    AddRow(17, "4081781000000000003A", "БУКВИН", "ИВАН", "", 5, 0);
    AddRow(17, Broken(ValidAccount("4081781000000000004")), "КЛЮЧОВ", "ИВАН", "", 5, 0);
  }
  ~CreditRegisterTest() override {
    rows_.Close();
    header_.Close();
  }

  void AddRow(int pid, std::string account, std::string last, std::string first, std::string second, double summa,
              double vzs) {
    // Values are given by position, so their order must follow the AddFieldDef calls for rows_.
    rows_.AppendRecord({int64_t(rows_.RecordCount() + 1), pid, account, last, first, second, summa, vzs});
  }
  void SetHeader(const std::string& citizen, const std::string& kvd, double total, const std::string& stamp = "") {
    // Keeps header_ at one record: the first call appends it, later ones edit it. The ID of 17 set
    // below ties the rows with PID 17 to it.
    if (header_.IsEmpty()) header_.Append();
    else header_.Edit();
    header_.FieldByName("ID").SetAsInteger(17);
    header_.FieldByName("INUMBER").SetAsInteger(3);
    header_.FieldByName("CITIZEN").SetAsString(citizen);
    header_.FieldByName("COMMENT").SetAsString("Заработная плата за январь 2024 г.");
    header_.FieldByName("KVD").SetAsString(kvd);
    header_.FieldByName("SUMMA").SetAsFloat(total);
    header_.FieldByName("DDATE_EXP").SetAsString(stamp);
    header_.Post();
  }
  std::string Stamp() { return header_.FieldByName("DDATE_EXP").AsString(); }

  ExchangeFolder folder_;
  data::MemTable header_, rows_;
  Organization org_{"0012", "ООО «Ромашка»"};
};

TEST_F(CreditRegisterTest, ResidentRegisterInBothCodePages) {
  SetHeader("Р", "1", 1234.5);
  TestContext win(folder_, core::CodePage::Windows);
  CreditExportResult r = ExportCreditRegister(header_, rows_, org_, win.ctx);
  ASSERT_TRUE(r.written);
  EXPECT_EQ(r.file, folder_.Path("TO_BANK") / "0012_20240131_3.txt");
  // Two of the eight rows: one belongs to register 16 and five are refused.
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(CompareWithGolden(ReadBytes(r.file), "credit_resident_win.txt"), "");
  EXPECT_EQ(Stamp(), "31.01.2024 14:05:09");
  const std::string k19 = "4081781000000000003";
  EXPECT_EQ(win.info.lines(), (Lines{kStamp + "Выгрузка реестра на зачисление денежных средств: " + PathText(r.file),
                                     kStamp + "Установлена кодировка: WINDOWS",
                                     kStamp + "ПУСТОВ ИВАН ИВАНОВИЧ  - в реестр не выгружен, отсутствует номер счета",
                                     kStamp + "КОРОТКОВ ИВАН  " + k19 + " - некорректный формат счета",
                                     kStamp + "ПРОБЕЛОВ ИВАН  40817810 00000000003 - некорректный формат счета",
                                     kStamp + "БУКВИН ИВАН  " + k19 + "A - некорректный формат счета",
                                     kStamp + "КЛЮЧОВ ИВАН  " + Broken(ValidAccount("4081781000000000004")) +
                                         " - некорректный формат счета",
                                     kStamp + "Реестр скопирован в буфер обмена."}));

  // The export above left its stamp in the header; setting the header again empties it, so this
  // export runs without a question.
  SetHeader("Р", "1", 1234.5);
  TestContext dos(folder_, core::CodePage::Dos);
  r = ExportCreditRegister(header_, rows_, org_, dos.ctx);
  EXPECT_EQ(CompareWithGolden(ReadBytes(r.file), "credit_resident_dos.txt"), "");
  EXPECT_EQ(CompareWithGolden(dos.clipboard, "credit_resident_win.txt"), "");
}

TEST_F(CreditRegisterTest, NonResidentRegisterInBothCodePages) {
  for (auto [cp, golden] : {std::pair{core::CodePage::Windows, "credit_nonresident_win.txt"},
                            std::pair{core::CodePage::Dos, "credit_nonresident_dos.txt"}}) {
    // Clears the stamp of the previous pass as well; both passes write to the same file name.
    SetHeader("Н", "", 0.5);
    TestContext t(folder_, cp);
    CreditExportResult r = ExportCreditRegister(header_, rows_, org_, t.ctx);
    EXPECT_EQ(CompareWithGolden(ReadBytes(r.file), golden), "");
  }
}

TEST_F(CreditRegisterTest, ARepeatedExportAsksFirst) {
  SetHeader("Р", "1", 1234.5, "30.01.2024 9:00:00");
  TestContext no(folder_);
  // No answer is scripted here, and the outcome is a refusal: nothing is written or logged, and
  // the old stamp stays.
  CreditExportResult r = ExportCreditRegister(header_, rows_, org_, no.ctx);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(no.messages.Texts(Kind::Question), Lines{"Реестр выгружался 30.01.2024 9:00:00\r\nВыгрузить повторно?"});
  EXPECT_TRUE(fs::is_empty(folder_.Path("TO_BANK")));
  EXPECT_TRUE(no.info.lines().empty());
  EXPECT_EQ(Stamp(), "30.01.2024 9:00:00");

  TestContext yes(folder_);
  yes.messages.Answer(true);
  // Midnight of the same day: the stamp changes its form, while the file still has to match the
  // golden one written for 14:05:09.
  yes.clock.Set({2024, 1, 31, 0, 0, 0});
  r = ExportCreditRegister(header_, rows_, org_, yes.ctx);
  EXPECT_TRUE(r.written);
  EXPECT_EQ(Stamp(), "31.01.2024");  // at midnight the time is left out
  EXPECT_EQ(CompareWithGolden(ReadBytes(r.file), "credit_resident_win.txt"), "");
}

TEST_F(CreditRegisterTest, AnUnwritableFileLeavesTheRegisterUnstamped) {
  SetHeader("Р", "1", 1234.5);
  fs::remove_all(folder_.Path("TO_BANK"));
  TestContext t(folder_);
  EXPECT_THROW(ExportCreditRegister(header_, rows_, org_, t.ctx), ExchangeError);
  EXPECT_EQ(Stamp(), "");
  EXPECT_EQ(t.clipboardCalls, 0);
  // Unlike the card register, this export logs nothing before the file is written, so a failed
  // write leaves the log empty too.
  EXPECT_TRUE(t.info.lines().empty());
}

TEST_F(CreditRegisterTest, ARefusedNumberWritesNothing) {
  SetHeader("Р", "1", 1234.5);
  TestContext t(folder_);
  // The organization is passed in directly, so a refused number needs no data set behind it. The
  // refusal has to come before both the file and the stamp.
  EXPECT_THROW(ExportCreditRegister(header_, rows_, {"..\\", "x"}, t.ctx), ExchangeError);
  EXPECT_TRUE(fs::is_empty(folder_.Path("TO_BANK")));
  EXPECT_EQ(Stamp(), "");
}

}  // namespace
}  // namespace exchange::test
