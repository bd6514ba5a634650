// talcards-cli's XML exports as processes on a fresh program folder: the
// format given or taken from the settings file, the details an XML file
// needs, the question before a repeated export, and the dismissal list.
#include <gtest/gtest.h>

#include "core/identifiers.h"
#include "core/info_log.h"
#include "core/ini_profile.h"
#include "core/org_xml_details.h"
#include "core/settings.h"
#include "exchange/sent_files.h"
#include "tests/exchange/xml_schema.h"
#include "tests/tools/talcards-cli/cli_fixture.h"

namespace {

using namespace cli_test;

// Completes a 19-digit stem by trying the last digits 0 to 9 until the program's own check accepts
// the number, or returns an empty string if none fits.
std::string Valid(const std::string& first19) {
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return "";
}

// The names of the files in TO_BANK, in order.
std::vector<std::string> Sent(const fs::path& dir) {
  std::vector<std::string> names;
  // The iterator throws if TO_BANK does not exist, so the folder must be there even in the tests
  // that expect no file in it. Its order is unspecified, hence the sort before names are compared.
  for (const auto& entry : fs::directory_iterator(dir / "TO_BANK")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class CliXmlExportTest : public CliTest {
 protected:
  // НОВИКОВ works and has no account; УШЕДШИЙ is archived and marked. The dismissal test relies on
  // this difference to see that one is listed and the other is not.
  CliXmlExportTest() {
    folder_.AddOrganization("0012", "ООО Ромашка");
    folder_.AddEmployee({.org = "0012", .lastName = "НОВИКОВ", .firstName = "ИВАН"});
    folder_.AddEmployee({.org = "0012",
                         .lastName = "УШЕДШИЙ",
                         .archived = true,
                         .marked = true,
                         .firstName = "ИВАН",
                         .account = Valid("4081781000000000005")});
    // The ID 7 is what --register takes; the number 2 is a different value, so mixing them up
    // would show. The row below belongs to this heading through its pid.
    folder_.AddHeader("head_temp.dbf", {.id = 7, .org = "0012", .date = *data::Date::FromYmd(2024, 3, 5), .number = 2});
    folder_.AddRow("database_temp.dbf", {.id = 1, .pid = 7});
  }
  // Kept out of the constructor because one test needs the details missing. The second value is
  // left empty, and the XML exports still go through.
  void GiveDetails() {
    core::SaveOrgXmlDetails(
        dir_.string() + "/", "0012",
        {"7707083893", "", Valid("4070281000000000001"), "ЗП-1", *data::Date::FromYmd(2023, 5, 17)});
  }
  // The date as eight digits, such as 20240305 for 5 March 2024, from the program's own clock in
  // local time. The expected file names are built from it.
  std::string today_ = [] {
    const core::LocalDateTime now = core::SystemClock().Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", now.year, now.month, now.day);
    return std::string(buf);
  }();
};

TEST_F(CliXmlExportTest, WithoutTheDetailsNothingIsWrittenAndTheMissingOnesAreNamed) {
  CliRun r = Cli({"export-credit", "--org", "0012", "--register", "7", "--format", "xml"});
  EXPECT_EQ(r.status, 1);
  // The four details are named together in one message, so the user can fill them in at one go.
  EXPECT_NE(r.err.find("не заполнено или неверно: ИНН, расчётный счёт, номер договора, дата договора."),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(Sent(dir_).empty());
}

TEST_F(CliXmlExportTest, TheFormatGivenOrTheSettingsFilesAndARepeatedExportOnlyWithAgain) {
  GiveDetails();
  // From here on xml is the format when none is given; the export with --format text shows that
  // the option outranks the file.
  core::WriteProfileString(core::SettingsPath(dir_), "config", "format", "xml");
  EXPECT_EQ(Cli({"export-cards", "--org", "0012"}).status, 0);
  EXPECT_EQ(Cli({"export-cards", "--org", "0012", "--format", "text"}).status, 0);
  EXPECT_EQ(Cli({"export-credit", "--org", "0012", "--register", "7"}).status, 0);
  CliRun declined = Cli({"export-credit", "--org", "0012", "--register", "7"});
  EXPECT_EQ(declined.status, 3);
  EXPECT_EQ(Cli({"export-credit", "--org", "0012", "--register", "7", "--again"}).status, 0);
  // Four files stand for the four accepted exports; the declined one left none. The number before
  // the kind is counted separately for each kind: the first pay file has 1 although one open file
  // exists and the register's own number is 2.
  EXPECT_EQ(Sent(dir_), (std::vector<std::string>{"0012_" + today_ + ".txt", "0012_" + today_ + "_1_open.xml",
                                                  "0012_" + today_ + "_1_pay.xml", "0012_" + today_ + "_2_pay.xml"}));
  for (const std::string& name : Sent(dir_))
    if (name.ends_with(".xml")) EXPECT_EQ(exchange::test::SchemaProblems(dir_ / "TO_BANK" / name), "") << name;
  const std::vector<exchange::SentFile> sent = exchange::ReadSentFiles(dir_.string() + "/");
  // The text export is not recorded, which leaves the three XML files. The last entry is the
  // repeated credit export and carries the register's ID.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].registerId, 7);

  CliRun bad = Cli({"export-cards", "--org", "0012", "--format", "json"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("Формат должен быть text или xml: json"), std::string::npos);
}

TEST_F(CliXmlExportTest, ExportDismissalWritesTheMarkedArchivedEmployeesOnTheDateGiven) {
  GiveDetails();
  CliRun r = Cli({"export-dismissal", "--org", "0012", "--date", "29.01.2024"});
  EXPECT_EQ(r.status, 0) << r.err;
  // An ASSERT, because the lines below take element 0 of the same listing.
  ASSERT_EQ(Sent(dir_), std::vector<std::string>{"0012_" + today_ + "_1_fire.xml"});
  EXPECT_EQ(exchange::test::SchemaProblems(dir_ / "TO_BANK" / Sent(dir_)[0]), "");
  // The file is in Windows-1251 and is converted first, or the Cyrillic phrases could not be found
  // in it. The date typed as 29.01.2024 appears there as 2024-01-29.
  const std::string text = cp1251::ToUtf8(ReadBytes(dir_ / "TO_BANK" / Sent(dir_)[0]));
  EXPECT_NE(text.find("<Фамилия>УШЕДШИЙ</Фамилия>"), std::string::npos);
  EXPECT_NE(text.find("<ДатаУвольнения>2024-01-29</ДатаУвольнения>"), std::string::npos);
  EXPECT_EQ(text.find("НОВИКОВ"), std::string::npos);

  // 31.02.2024 has the right shape but is no day of the calendar, and it gets the same message as
  // a date written wrongly.
  for (const auto& [args, message] :
       {std::pair{std::vector<std::string>{"export-dismissal", "--org", "0012"},
                  "Не указана дата увольнения (--date)."},
        std::pair{std::vector<std::string>{"export-dismissal", "--org", "0012", "--date", "31.02.2024"},
                  "Дата должна быть в виде ДД.ММ.ГГГГ: 31.02.2024"}}) {
    CliRun refused = Cli(args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(message), std::string::npos) << refused.err;
  }
}

TEST_F(CliXmlExportTest, ExportDismissalWithNobodyToListExitsThree) {
  GiveDetails();
  // The details are in place, so the employees' absence is the one thing that can stop the export.
  // The status is 3, nothing to do, and not 1 as for a wrong command.
  folder_.DeleteAll("ps_database.dbf");
  CliRun r = Cli({"export-dismissal", "--org", "0012", "--date", "29.01.2024"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("список уволенных не выгружен"), std::string::npos) << r.err;
  EXPECT_TRUE(Sent(dir_).empty());
}

}  // namespace
