// The journal's crediting export ("Реестр на зачисление денежных средств",
// an exchange command) over a fresh program folder, without the main window:
// what it writes, logs and stamps, in the text and in the XML format, the
// question before a repeated export and an error of the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/catalog/table_catalog.h"
#include "core/identifiers.h"
#include "core/org_xml_details.h"
#include "exchange/ui/exchange_commands.h"
#include "framework/data/cp1251.h"
#include "tests/core/command_fixture.h"
#include "tests/core/qt_app_helper.h"
#include "tests/exchange/xml_schema.h"
#include "tests/registers/register_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
namespace col = tables::col;
using Kind = widgets::ScriptedMessages::Kind;
using testsupport::Day;
using testsupport::ReadBytes;

// Tries the ten possible last digits and returns the first account that passes the key test. The
// digit is searched for rather than written out, because the test depends on the build's bank
// code. The result is empty if none passes.
std::string ValidAccount(const std::string& first19) {
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return "";
}

// The constructor stores one register with two rows in the folder before the program opens it.
// Tests that need other files change them first and then call Open.
class CreditCommandTest : public ::testing::Test {
 protected:
  CreditCommandTest() {
    test::EnsureQtApplication();
    fx.folder.AddOrganization("0012", "ООО Ромашка");
    fs::create_directories(fx.folders.toBankDir);
    test::AddStoredHeader(fx.folder, {.id = 2,
                                      .org = "0012",
                                      .date = Day(2024, 3, 1),
                                      .number = 3,
                                      .comment = "Зарплата",
                                      .kvd = "1",
                                      .count = 2,
                                      .sum = 1234.5});
    test::AddStoredRow(
        fx.folder,
        {.id = 1, .pid = 2, .lastName = "ИВАНОВ", .firstName = "ИВАН", .ncard = good, .summa = 1234.5, .vzs = 0});
    // Has no account, so the export leaves it out and logs the reason.
    test::AddStoredRow(fx.folder, {.id = 2, .pid = 2, .lastName = "ПУСТОВ", .firstName = "ИВАН", .summa = 5});
  }

  void Open() {
    fx.Open();
    fx.ctx->clock = &clock;
    fx.ctx->putOnClipboard = [this](const std::string& text) { clipboard = text; };
    commands = std::make_unique<exchange::ExchangeCommands>(*fx.ctx, nullptr, nullptr);
  }

  // Closes and reopens the register table so that the stamp is read anew, then leaves it closed.
  // It reads the first register, the one the fixture stores, and gives "" when there has been no
  // export.
  std::string Exported() {
    TDbfDataSet& head = fx.main->Dm().VD_HEAD;
    head.Close();
    head.Open();
    const std::string stamp = head.FieldByName(col::kDdateExp).AsString();
    head.Close();
    return stamp;
  }
  // Organization number, the day of the test clock, and register number 3.
  fs::path Text() const { return fs::path(fx.folders.toBankDir) / "0012_20240315_3.txt"; }

  const std::string good = ValidAccount("4081781000000000001");
  test::CommandFixture fx;
  core::FixedClock clock{{2024, 3, 15, 10, 30, 0}};
  std::unique_ptr<exchange::ExchangeCommands> commands;
  std::string clipboard;
};

TEST_F(CreditCommandTest, WritesTheFileLogsAndStampsTheRegister) {
  Open();
  commands->N3Click();
  EXPECT_TRUE(fx.messages.entries().empty());  // no question the first time, no notice
  const std::string text = ReadBytes(Text());
  EXPECT_NE(text.find("IRBAL01\r\n"), std::string::npos);
  EXPECT_NE(text.find(good + "^"), std::string::npos);
  // The clipboard receives UTF-8 while the file holds cp1251, so one side is converted before
  // comparing.
  EXPECT_EQ(cp1251::FromUtf8(clipboard), text);
  EXPECT_EQ(Exported(), "15.03.2024 10:30:00");
  const std::vector<std::string>& log = fx.info.lines();
  ASSERT_GE(log.size(), 3u);
  EXPECT_NE(log[0].find("Выгрузка реестра на зачисление денежных средств: "), std::string::npos);
  EXPECT_NE(log[1].find("Установлена кодировка: WINDOWS"), std::string::npos);
  EXPECT_NE(log[2].find("ПУСТОВ ИВАН  " + std::string(" - в реестр не выгружен, отсутствует номер счета")),
            std::string::npos);
}

TEST_F(CreditCommandTest, TheXmlFormatOfTheSettingsMenuWritesTheXmlList) {
  // The organization's details for the XML list are saved in the folder before Open.
  core::SaveOrgXmlDetails(fx.folder.Dir(), "0012",
                          {"7707083893", "", ValidAccount("4070281000000000001"), "1", Day(2023, 1, 9)});
  Open();
  fx.window->format = core::ExportFormat::Xml;
  commands->N3Click();
  EXPECT_TRUE(fx.messages.entries().empty());
  // The 1 in this name is not the register's number; that is 3 and stands in the НомерРеестра
  // attribute checked below.
  const fs::path file = fs::path(fx.folders.toBankDir) / "0012_20240315_1_pay.xml";
  EXPECT_EQ(exchange::test::SchemaProblems(file), "");
  const std::string text = cp1251::ToUtf8(ReadBytes(file));
  EXPECT_NE(text.find("<ЛицевойСчет>" + good + "</ЛицевойСчет>"), std::string::npos);
  EXPECT_NE(text.find("НомерРеестра=\"3\" ДатаРеестра=\"2024-03-01\""), std::string::npos);
  EXPECT_EQ(clipboard, text);
  EXPECT_EQ(Exported(), "15.03.2024 10:30:00");
  // The XML list replaces the text register and is not written in addition to it.
  EXPECT_FALSE(fs::exists(Text()));
}

TEST_F(CreditCommandTest, ARepeatedExportIsAskedForAndNoStopsIt) {
  Open();
  commands->N3Click();
  // With the first file removed, its absence after the "no" proves that nothing was written again.
  fs::remove(Text());
  // Moves the clock on, so a new stamp of 11:00:00 can be told from the old 10:30:00.
  clock.Set({2024, 3, 15, 11, 0, 0});
  // The answer is queued before the click, because the question is asked and answered inside
  // N3Click.
  fx.messages.Answer(false);
  commands->N3Click();
  EXPECT_EQ(fx.messages.Texts(Kind::Question),
            std::vector<std::string>{"Реестр выгружался 15.03.2024 10:30:00\r\nВыгрузить повторно?"});
  EXPECT_FALSE(fs::exists(Text()));
  EXPECT_EQ(Exported(), "15.03.2024 10:30:00");
  fx.messages.Answer(true);
  commands->N3Click();
  EXPECT_TRUE(fs::exists(Text()));
  EXPECT_EQ(Exported(), "15.03.2024 11:00:00");
}

TEST_F(CreditCommandTest, AFolderThatCannotBeWrittenIsAnErrorAndNoStamp) {
  Open();
  // The constructor made this folder; without it the file cannot be created. The error is shown
  // once and the register stays unstamped, so the next attempt is not treated as a repeat.
  fs::remove_all(fx.folders.toBankDir);
  commands->N3Click();
  EXPECT_EQ(fx.messages.Texts(Kind::Error).size(), 1u);
  EXPECT_EQ(Exported(), "");
}

TEST_F(CreditCommandTest, AnEmptyJournalDoesNothing) {
  // Removes the stored register before Open, so the command finds no current row. It must end
  // without a message and without a file.
  fx.folder.DeleteAll(tables::files::kHeaders);
  Open();
  commands->N3Click();
  EXPECT_TRUE(fx.messages.entries().empty());
  EXPECT_TRUE(fs::is_empty(fx.folders.toBankDir));
}

}  // namespace
