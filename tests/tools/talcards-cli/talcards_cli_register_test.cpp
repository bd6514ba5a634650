// talcards-cli check-register and print-register as processes on a fresh
// program folder: their output, exit statuses and refusals, and the PDF read
// back with pdftotext.
#include <gtest/gtest.h>

#include "core/dm_tables.h"
#include "core/identifiers.h"
#include "registers/register_store.h"
#include "tests/registers/print/pdf_text.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/talcards-cli/cli_fixture.h"

namespace {

using namespace cli_test;
using registers::RowInput;

// Tries the last digits 0 to 9 in turn and returns the first completed number that
// core::IsValidAccount accepts, so the tests need no check digit worked out by hand. If none fits,
// the result is an empty string.
std::string Valid(const std::string& first19) {
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return "";
}

// The two stems differ in their own last digit, so the completed accounts stay distinct whatever
// digit is appended to either.
const std::string kPetrov = Valid("4081781000000000001");
const std::string kAndreev = Valid("4081781000000000002");

// GoogleTest builds the fixture anew for each test, so both employees are in the folder before a
// test saves its first register. That is why the expected texts can count on registers № 1 and №
// 2.
class CliRegisterTest : public CliTest {
 protected:
  CliRegisterTest() {
    // The accounts given here become the directory that check-register compares a register's rows
    // with. ПЕТРОВ and АНДРЕЕВ must keep different accounts, or the mismatch finding in the check
    // test could not arise.
    Cli({"import", Answer("0012", {Employee("ПЕТРОВ", kPetrov), Employee("АНДРЕЕВ", kAndreev)}).string()});
  }

  // A register of organization 0012 saved as the editor saves it; its ID.
  std::int32_t Save(const std::string& citizen, const std::vector<RowInput>& rows) {
    // The tables and the store are locals, so they are destroyed on return, before the test starts
    // the program on the same folder.
    core::DmTables dm;
    dm.BindTables(dir_.string() + "/");
    dm.PointAtWorkingFiles();
    registers::RegisterStore store(dm);
    // The date is a real calendar day, so dereferencing the result of FromYmd holds. The ID
    // returned is what the tests pass as --register.
    return store
        .CreateRegister(
            "0012", {.date = *data::Date::FromYmd(2024, 3, 5), .comment = "Зарплата", .kvd = "1", .citizen = citizen},
            rows)
        .id;
  }
};

TEST_F(CliRegisterTest, CheckRegisterListsTheFindingsAndExitsThreeWhenThereAreAny) {
  const std::int32_t sound = Save("Р", {{"ПЕТРОВ", "ИВАН", "", kPetrov, 100, std::nullopt}});
  // Row 2 breaks three rules at once: its sum is 0, it repeats the account of row 1, and the
  // directory holds another account for АНДРЕЕВ. Row 1 is the same as in the sound register and
  // must bring no finding.
  const std::int32_t faulty = Save(
      "Р", {{"ПЕТРОВ", "ИВАН", "", kPetrov, 100, std::nullopt}, {"АНДРЕЕВ", "ИВАН", "", kPetrov, 0, std::nullopt}});

  CliRun clean = Cli({"check-register", "--org", "0012", "--register", std::to_string(sound)});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(Texts(clean.out), (std::vector<std::string>{"Проверка реестра № 1 от 05.03.2024: замечаний нет."}));
  EXPECT_EQ(clean.err, "");

  CliRun found = Cli({"check-register", "--org", "0012", "--register", std::to_string(faulty)});
  EXPECT_EQ(found.status, 3);
  // The order counts as well: sum, repeated account, directory mismatch, then the summary with the
  // total of 3. The space before the closing parenthesis stays because the third text of the row
  // is empty.
  EXPECT_EQ(Texts(found.out),
            (std::vector<std::string>{"<Строка 2 (АНДРЕЕВ ИВАН ): сумма 0,00 не больше нуля>",
                                      "<Строка 2 (АНДРЕЕВ ИВАН ): счет " + kPetrov + " уже есть в строке 1>",
                                      "<Строка 2 (АНДРЕЕВ ИВАН ): счет " + kPetrov +
                                          " не совпадает со счетом сотрудника в справочнике " + kAndreev + ">",
                                      "Проверка реестра № 2 от 05.03.2024: замечаний: 3."}));
}

TEST_F(CliRegisterTest, PrintRegisterWritesThePdfOfTheEditorsOpeningOrder) {
  // ПЕТРОВ is saved first on purpose, so that an order by family name differs from the stored one.
  // The citizen value "Н" is what should put the small "н" after 0012 in the printed heading.
  const std::int32_t id =
      Save("Н", {{"ПЕТРОВ", "ИВАН", "", kPetrov, 1234.5, std::nullopt}, {"АНДРЕЕВ", "ИВАН", "", kAndreev, 100, 5}});
  // The Cyrillic file name has to come through the argument, the file system and the message
  // unaltered.
  const fs::path pdf = dir_ / "реестр.pdf";
  // Without a display and without a chosen platform: drawn off screen.
  environment_.unset.push_back("QT_QPA_PLATFORM");
  CliRun r = Cli({"print-register", "--org", "0012", "--register", std::to_string(id), "--pdf", pdf.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Texts(r.out), (std::vector<std::string>{"Печать реестра № 1 от 05.03.2024 в файл " + pdf.string() +
                                                    ": строк 2, страниц 1"}));

  const pdf_test::PdfText text = pdf_test::ReadText(pdf);
  EXPECT_EQ(text.pages, 1);
  EXPECT_EQ(pdf_test::FindPhrase(text, 1, "Название организации: ООО Ромашка").size(), 1u);
  EXPECT_EQ(pdf_test::FindPhrase(text, 1, "Реестр № 0012н от 05.03.2024 г.").size(), 1u);  // non-resident
  // The phrases are looked up on page 1 and must occur once each. The ASSERT lines below stop the
  // test before an empty result is indexed with [0].
  const auto andreev = pdf_test::FindPhrase(text, 1, "АНДРЕЕВ ИВАН");
  const auto petrov = pdf_test::FindPhrase(text, 1, "ПЕТРОВ ИВАН");
  ASSERT_EQ(andreev.size(), 1u);
  ASSERT_EQ(petrov.size(), 1u);
  EXPECT_LT(andreev[0].top, petrov[0].top);                         // by family name, not as stored
  // 1234.5 + 100 = 1334.50; the 5 that ends the second row is not part of the sum.
  EXPECT_EQ(pdf_test::FindPhrase(text, 1, "1 334,50").size(), 1u);  // the total
}

// Every refusal comes before drawing is set up, and nothing is made: no PDF
// file and none of the platform's files (the runtime folder a drawing
// set-up makes in the temporary folder when none is named).
TEST_F(CliRegisterTest, PrintRegisterRefusalsComeFirstAndMakeNothing) {
  // The register exists and is sound, so a refusal below comes from the one thing its case gets
  // wrong.
  const std::int32_t id = Save("Р", {{"ПЕТРОВ", "ИВАН", "", kPetrov, 10, std::nullopt}});
  const std::string register_ = std::to_string(id);
  // The parent folder does not exist, so the file cannot be created even though the name itself is
  // well formed.
  const std::string missing = (dir_ / "no-such-folder" / "r.pdf").string();
  const std::string pdf = (dir_ / "r.pdf").string();
  testsupport::TempFolder tmp;
  // Both variables have to go: with XDG_RUNTIME_DIR set, a runtime folder would not be made under
  // TMPDIR, and the check for an empty temporary folder would prove nothing.
  environment_.unset.insert(environment_.unset.end(), {"QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"});
  environment_.set.push_back("TMPDIR=" + tmp.Path().string());
  struct Case {
    fs::path programDir;
    std::vector<std::string> args;
    std::string err;
  };
  // The cases run from the command line inwards: missing, empty or misplaced --pdf, then the
  // program folder, the organization, the register, and last a target that cannot be written. The
  // last case names an existing folder as the file.
  const Case cases[] = {
      {dir_, {"print-register", "--org", "0012", "--register", register_}, "Не указан файл PDF (--pdf).\n"},
      {dir_, {"print-register", "--org", "0012", "--register", register_, "--pdf", ""},
       "После --pdf нужно имя файла.\n"},
      {dir_, {"check-register", "--org", "0012", "--register", "1", "--pdf", "x.pdf"},
       "Параметр --pdf не относится к команде check-register\n"},
      {dir_ / "absent", {"print-register", "--org", "0012", "--register", register_, "--pdf", pdf},
       "Папка программы не найдена: "},
      {dir_, {"print-register", "--org", "0099", "--register", register_, "--pdf", pdf},
       "Организация с номером реестра «0099» не найдена.\n"},
      {dir_, {"print-register", "--org", "0012", "--register", "99", "--pdf", pdf},
       "Реестр 99 не найден в журнале организации «0012».\n"},
      {dir_, {"print-register", "--org", "0012", "--register", register_, "--pdf", missing},
       "Не удалось записать файл " + missing + "\n"},
      {dir_, {"print-register", "--org", "0012", "--register", register_, "--pdf", dir_.string()},
       "Не удалось записать файл " + dir_.string() + "\n"},
  };
  for (const Case& c : cases) {
    const CliRun r = CliIn(c.programDir, c.args);
    EXPECT_EQ(r.status, 1) << ::testing::PrintToString(c.args);
    // A prefix is enough, since the message for the absent program folder goes on with its path.
    EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
    // The cases share one folder and one temporary folder, so anything left behind by one case
    // fails this check and those of the cases after it.
    EXPECT_FALSE(fs::exists(pdf)) << ::testing::PrintToString(c.args);
    EXPECT_TRUE(fs::is_empty(tmp.Path())) << ::testing::PrintToString(c.args);
  }
}

TEST_F(CliRegisterTest, HelpNamesBothCommands) {
  const CliRun help = Cli({"--help"});
  for (const char* part : {"check-register --org НОМЕР --register ID",
                           "print-register --org НОМЕР --register ID --pdf ФАЙЛ", "(check-register)"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  // The command's help is given although --org, --register and --pdf are missing, so the request
  // for help is answered before required options are checked.
  EXPECT_TRUE(Cli({"print-register", "--help"})
                  .out.starts_with("Использование: talcards-cli [--dir ПАПКА] print-register --org НОМЕР "
                                   "--register ID --pdf ФАЙЛ\n"));
}

}  // namespace
