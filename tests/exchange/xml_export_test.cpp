// The XML lists as the bank gets them: each document compared with its golden
// file (all but the GUID and the date of forming) and validated against
// exchange/xml/wages.xsd; the details an export needs, the file names that
// never replace a file, the record of what was sent, and the encodings.
#include <gtest/gtest.h>

#include <regex>

#include "core/identifiers.h"
#include "core/new_tables.h"
#include "core/org_xml_details.h"
#include "exchange/card_register.h"
#include "exchange/credit_register.h"
#include "exchange/dismissal_list.h"
#include "exchange/export_file.h"
#include "exchange/sent_files.h"
#include "exchange_test_support.h"
#include "fake_exchange_data.h"
#include "framework/data/cp1251.h"
#include "framework/data/mem_table.h"
#include "tests/support/file_bytes.h"
#include "xml_schema.h"

namespace exchange::test {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using Kind = widgets::ScriptedMessages::Kind;

// Tries the ten possible last digits after the 19 given ones and returns the first account that
// core::IsValidAccount accepts, so the tests hold no hand-computed check digit. It returns "" when
// none is accepted.
std::string ValidAccount(const std::string& first19) {
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return "";
}

// The windows-1251 document with its GUID and date of forming replaced by
// fixed values.
std::string Comparable(std::string bytes) {
  // The document is windows-1251, so the attribute names are converted first and the patterns then
  // match byte by byte.
  const std::string id = cp1251::FromUtf8("ИдПервичногоДокумента=\"");
  const std::string formed = cp1251::FromUtf8("ДатаФормирования=\"");
  // Only a value of the exact shape is replaced: 36 characters of lower-case hex digits and dashes
  // here, ten of digits and dashes below. Anything else stays in the text and shows up as a
  // difference from the golden file.
  bytes = std::regex_replace(bytes, std::regex(id + "[0-9a-f-]{36}\""), id + "00000000-0000-0000-0000-000000000000\"");
  return std::regex_replace(bytes, std::regex(formed + "[0-9-]{10}\""), formed + "2000-01-01\"");
}

// Gives each test its own folder with the tables created, a context set to XML, and complete
// details saved for organization 0012. A test that exports for another number would not find these
// details.
class XmlExportTest : public ::testing::Test {
 protected:
  XmlExportTest() {
    core::CreateMissingTables(folder_.Path(""));
    t_.ctx.format = core::ExportFormat::Xml;
    // In order: ИНН, КПП, account, contract number and contract date. The cases of missing details
    // below rely on the same order.
    details_ = {"7707083893", "773601001", ValidAccount("4070281000000000001"), "ЗП-17/2023",
                *data::Date::FromYmd(2023, 5, 17)};
    core::SaveOrgXmlDetails(folder_.Dir(), "0012", details_);
  }

  // The written file: valid, and equal to its golden file.
  void ExpectGolden(const fs::path& file, const std::string& golden) {
    // The schema sees the file as written, with its real GUID and date; only the golden comparison
    // works on the replaced values.
    EXPECT_EQ(SchemaProblems(file), "");
    EXPECT_EQ(CompareWithGolden(Comparable(ReadBytes(file)), golden), "");
  }

  // Declared before t_, which is constructed from it and so must also be destroyed first.
  ExchangeFolder folder_;
  TestContext t_{folder_};
  core::OrgXmlDetails details_;
};

// Adds an in-memory register: a header table, left empty until SetHeader, and three rows, of which
// two can be exported. Both tables stay open for the whole test and are closed in the destructor.
class XmlCreditTest : public XmlExportTest {
 protected:
  XmlCreditTest() {
    // The order of the fields matters, because AppendRecord in SetHeader passes the values by
    // position.
    for (auto [name, type, width] : {std::tuple{"ID", data::FieldType::Integer, 0},
                                     {"DDATE_EXP", data::FieldType::String, 19},
                                     {"DDATE", data::FieldType::Date, 0},
                                     {"INUMBER", data::FieldType::Integer, 0},
                                     {"NUM_REESTR", data::FieldType::String, 10},
                                     {"PRSN_COUNT", data::FieldType::Integer, 0},
                                     {"CITIZEN", data::FieldType::String, 1},
                                     {"COMMENT", data::FieldType::String, 255},
                                     {"KVD", data::FieldType::String, 20},
                                     {"SUMMA", data::FieldType::Float, 0}})
      header_.AddFieldDef(name, type, width);
    header_.Open();
    for (auto [name, type, width] : {std::tuple{"ID", data::FieldType::Integer, 0},
                                     {"PID", data::FieldType::Integer, 0},
                                     {"NCARD", data::FieldType::String, 20},
                                     {"LAST_NAME", data::FieldType::String, 20},
                                     {"FIRST_NAME", data::FieldType::String, 20},
                                     {"SECOND_NAM", data::FieldType::String, 20},
                                     {"SUMMA", data::FieldType::Float, 0},
                                     {"VZS", data::FieldType::Float, 0}})
      rows_.AddFieldDef(name, type, width);
    rows_.Open();
    rows_.AppendRecord(
        {int64_t(1), int64_t(17), ValidAccount("4081781000000000001"), "ЁЖИКОВ", "ПЁТР", "СЕМЁНОВИЧ", 1234.5, 0.0});
    // The row with an empty second name and the only nonzero VZS, so the golden files cover both.
    rows_.AppendRecord(
        {int64_t(2), int64_t(17), ValidAccount("4082081000000000002"), "ИВАНОВА", "АННА", "", 1000.0, 250.25});
    // Left out: no valid account. The header's stored total counts it; the
    // control sums do not.
    rows_.AppendRecord({int64_t(3), int64_t(17), "4081781000000000003", "КЛЮЧОВ", "ИВАН", "", 5.0, 0.0});
  }
  ~XmlCreditTest() override {
    rows_.Close();
    header_.Close();
  }
  // Appends a header whose ID 17 is the PID of the rows and whose DDATE_EXP is empty, that is, not
  // yet exported. It adds a record and replaces none, so a test that calls it again empties the
  // table first.
  void SetHeader(const std::string& citizen, const std::string& kvd) {
    header_.AppendRecord({int64_t(17), "", *data::Date::FromYmd(2024, 1, 30), int64_t(3), "0012", int64_t(3), citizen,
                          "Заработная плата за январь 2024 г.", kvd, 2239.75});
  }
  // The export time held in the header's current record; "" until an export has succeeded.
  std::string Stamp() { return header_.FieldByName("DDATE_EXP").AsString(); }

  data::MemTable header_, rows_;
  // The quotes and the ampersand in the name must be escaped to give well-formed XML.
  Organization org_{"0012", "ООО \"Ромашка & Лютик\""};
};

TEST_F(XmlCreditTest, ResidentAndNonResidentRegistersMatchTheirGoldenFiles) {
  for (auto [citizen, kvd, golden] :
       {std::tuple{"Р", "", "credit_resident.xml"}, std::tuple{"Н", "2", "credit_nonresident.xml"}}) {
    SCOPED_TRACE(golden);
    // Each pass needs a header without a stamp; the record of the pass before was stamped by its
    // export.
    header_.EmptyTable();
    SetHeader(citizen, kvd);
    // A fresh context for each pass, so that the clipboard text checked below can only come from
    // this export.
    TestContext t(folder_);
    t.ctx.format = core::ExportFormat::Xml;
    const CreditExportResult r = ExportCreditRegister(header_, rows_, org_, t.ctx);
    ASSERT_TRUE(r.written);
    // The header says three persons, but the row without a valid account is not counted.
    EXPECT_EQ(r.rows, 2);
    ExpectGolden(r.file, golden);
    // The time of the export, not the register's own date, which is 30.01.2024. The file names in
    // the other tests carry this day too.
    EXPECT_EQ(Stamp(), "31.01.2024 14:05:09");
    // The clipboard gets the whole document as UTF-8, while the file holds windows-1251 bytes.
    EXPECT_EQ(t.clipboardText, cp1251::ToUtf8(ReadBytes(r.file)));
  }
}

TEST_F(XmlCreditTest, FilesNeverReplaceOneAnotherAndEachIsRecordedWithItsOwnGuid) {
  SetHeader("Р", "1");
  // One yes, for the second export: by then the first has stamped the header. Tests that export a
  // register once script no answer.
  t_.messages.Answer(true);
  // Takes number 2 in advance, so the exports must use 1 and then 3, stepping over a file they did
  // not write.
  testsupport::WriteBytes(folder_.Path("TO_BANK") / "0012_20240131_2_pay.xml", "put there by hand");
  const fs::path first = ExportCreditRegister(header_, rows_, org_, t_.ctx).file;
  const fs::path second = ExportCreditRegister(header_, rows_, org_, t_.ctx).file;
  EXPECT_EQ(first.filename(), "0012_20240131_1_pay.xml");
  EXPECT_EQ(second.filename(), "0012_20240131_3_pay.xml");
  EXPECT_EQ(ReadBytes(folder_.Path("TO_BANK") / "0012_20240131_2_pay.xml"), "put there by hand");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path("TO_BANK")), {}), 3);  // no new file left beside
  const std::vector<SentFile> sent = ReadSentFiles(folder_.Dir());
  // Stops the test here if the count is wrong, since the lines below index both records.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].fileName, "0012_20240131_1_pay.xml");
  EXPECT_EQ(sent[1].fileName, "0012_20240131_3_pay.xml");
  // The ID of the header record, as set by SetHeader.
  EXPECT_EQ(sent[1].registerId, 17);
  EXPECT_EQ(sent[1].kind, "pay");
  EXPECT_EQ(sent[1].sent, "31.01.2024 14:05:09");
  // The same register sent twice makes two documents, each with a GUID of its own.
  EXPECT_NE(sent[0].guid, sent[1].guid);
  EXPECT_EQ(SchemaProblems(second), "");
  // Ties the record to the file: the GUID stored for the second export must be the one inside the
  // second document.
  EXPECT_NE(ReadBytes(second).find(cp1251::FromUtf8("ИдПервичногоДокумента=\"" + sent[1].guid + "\"")),
            std::string::npos);
}

TEST_F(XmlCreditTest, MissingDetailsAreNamedAndNothingIsWrittenOrStamped) {
  struct Case {
    core::OrgXmlDetails details;
    std::string named;
  };
  // Each case breaks some details and names exactly those the message must list. An empty КПП is
  // never named, so it is optional, but "12345" is refused. The ИНН 7707083894 differs from the
  // good one only in its last digit, and the account of the fourth case has the full 20 digits, so
  // length alone is not enough.
  const Case cases[] = {
      {{}, "ИНН, расчётный счёт, номер договора, дата договора"},
      {{"7707083894", "", details_.account, "1", details_.contractDate}, "ИНН"},
      {{details_.inn, "12345", details_.account, "1", details_.contractDate}, "КПП"},
      {{details_.inn, "", "40702810000000000000", "1", details_.contractDate}, "расчётный счёт"},
      {{details_.inn, "", details_.account, "", {}}, "номер договора, дата договора"},
  };
  SetHeader("Р", "1");
  for (const Case& c : cases) {
    // Overwrites the details saved by the fixture or by the case before.
    core::SaveOrgXmlDetails(folder_.Dir(), "0012", c.details);
    TestContext t(folder_);
    t.ctx.format = core::ExportFormat::Xml;
    try {
      ExportCreditRegister(header_, rows_, org_, t.ctx);
      // Reached only if the export did not throw. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << c.named;
    } catch (const ExchangeError& e) {
      // The introducing words and the closing full stop are part of the search, so a detail named
      // in excess, before or after the expected ones, fails it too.
      EXPECT_NE(std::string(e.what()).find("не заполнено или неверно: " + c.named + "."), std::string::npos)
          << e.what();
    }
    // The folder must exist already, as is_empty throws for a missing path. The refusal has to
    // come before the file, the stamp and the record of sent files.
    EXPECT_TRUE(fs::is_empty(folder_.Path("TO_BANK")));
    EXPECT_EQ(Stamp(), "");
  }
  EXPECT_TRUE(ReadSentFiles(folder_.Dir()).empty());
}

TEST_F(XmlCreditTest, Utf8WhenChosenAndCharactersThePageLacksAsReferences) {
  SetHeader("Р", "1");
  // Ș is U+0218, which is 2 × 256 + 24 = 536 in decimal, hence the reference &#536; expected
  // below. The quotes « » and the № do exist in the page and stay plain characters.
  org_.name = "ООО «Ș» №1";  // Ș is no character of code page 1251
  t_.ctx.xmlEncoding = core::XmlEncoding::Utf8;
  const std::string utf8 = ReadBytes(ExportCreditRegister(header_, rows_, org_, t_.ctx).file);
  // Comparing from the first byte also rules out a byte order mark before the declaration.
  EXPECT_TRUE(utf8.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<СчетаПК"));
  EXPECT_NE(utf8.find("НаименованиеОрганизации=\"ООО «Ș» №1\""), std::string::npos);

  t_.ctx.xmlEncoding = core::XmlEncoding::Windows1251;
  // The header was stamped by the UTF-8 export above, so this one is a repeat and gets its yes.
  t_.messages.Answer(true);
  const fs::path file = ExportCreditRegister(header_, rows_, org_, t_.ctx).file;
  const std::string win = ReadBytes(file);
  EXPECT_TRUE(win.starts_with("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"));
  // The text is converted in two pieces around the reference, because the reference is plain ASCII
  // standing in for a character the page lacks.
  EXPECT_NE(win.find(cp1251::FromUtf8("НаименованиеОрганизации=\"ООО «") + "&#536;" + cp1251::FromUtf8("» №1\"")),
            std::string::npos);
  EXPECT_EQ(SchemaProblems(file), "");
}

TEST_F(XmlExportTest, CardOpeningListWithEveryFieldMatchesItsGoldenFile) {
  FakeExchangeData data;
  data.AddOrganization("0012", "ООО \"Ромашка & Лютик\"");
  // Gives a value for every field the list can carry; the golden file shows where each one ends
  // up.
  data.AddEmployee({{"CKN_NUM", "MIR"},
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
                    {"DOC_WHO", "ОВД №5 г. Екатеринбурга"},
                    {"ENAME", "PETR"},
                    {"EFNAME", "EZHIKOV-KONSTANTINOPOLSKY"},
                    {"REG", "66"},
                    {"REGION", "Свердловская область"},
                    {"CITY", "Екатеринбург"},
                    {"PLACE_TYPE", "п"},
                    {"PLACE", "Шабровский"},
                    {"STREET_TYP", "ул"},
                    {"STREET", "Ленина"},
                    {"HOUSE", "5а"},
                    {"BODY", "2"},
                    {"FLAT", "12"},
                    {"PHONE1", "9120000000"},
                    {"DOC_PODR", "660-001"}});
  // Sets nothing but the names, yet is still exported.
  data.AddEmployee({{"LAST_NAME", "ИВАНОВА"}, {"FIRST_NAME", "АННА"}});
  // This employee already has an account in NCARD and is left out, so the count below is 2 of 3.
  data.AddEmployee({{"LAST_NAME", "СЧЕТОВ"}, {"FIRST_NAME", "ЕСТЬ"}, {"NCARD", "40817810000000000001"}});
  data::MemTable staging;
  DefineCardStaging(staging);
  const CardExportResult r = ExportCardRegister(data, staging, false, t_.ctx);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.file.filename(), "0012_20240131_1_open.xml");
  ExpectGolden(r.file, "cards.xml");
}

TEST_F(XmlExportTest, DismissalListOfTheMarkedArchivedEmployeesWithAnAccount) {
  data::MemTable archive;
  // All fields are text, including the mark: "*" in SELECTED means chosen.
  for (const char* name : {"SELECTED", "num_reestr", "NCARD", "LAST_NAME", "FIRST_NAME", "SECOND_NAM"})
    archive.AddFieldDef(name, data::FieldType::String, 26);
  archive.Open();
  const std::string account = ValidAccount("4081781000000000005");
  // Only this record meets all the conditions. Each of the next three fails one: no mark, no
  // account, or another organization's number.
  archive.AppendRecord({"*", "0012", account, "УШЕДШИЙ", "ИВАН", "ИВАНОВИЧ"});
  archive.AppendRecord({"", "0012", ValidAccount("4081781000000000006"), "НЕОТМЕЧЕН", "ИВАН", ""});
  archive.AppendRecord({"*", "0012", "", "БЕЗСЧЕТА", "ИВАН", ""});
  archive.AppendRecord({"*", "0013", account, "ЧУЖОЙ", "ИВАН", ""});
  const Organization org{"0012", "ООО \"Ромашка & Лютик\""};
  // The date passed in is the 29th, while the file name below carries the 31st, the day of the
  // export.
  const std::optional<fs::path> file = ExportDismissalList(archive, org, *data::Date::FromYmd(2024, 1, 29), t_.ctx);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->filename(), "0012_20240131_1_fire.xml");
  ExpectGolden(*file, "dismissal.xml");

  archive.EmptyTable();
  // With nobody to list there is no file, only a message. The exact comparison of the texts also
  // shows that the successful export above gave no information message.
  EXPECT_FALSE(ExportDismissalList(archive, org, *data::Date::FromYmd(2024, 1, 29), t_.ctx));
  EXPECT_EQ(t_.messages.Texts(Kind::Info), std::vector<std::string>{kNoDismissed});
  archive.Close();
}

}  // namespace
}  // namespace exchange::test
