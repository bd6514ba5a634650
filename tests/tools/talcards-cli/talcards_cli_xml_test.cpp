// talcards-cli's reading side of the XML exchange as a script uses it: a
// payroll file loaded into a register, the journal listed with its states,
// the bank's confirmation read, each row's result, and the exit statuses of
// a file loaded before and of rows not credited.
#include <gtest/gtest.h>

#include "tests/exchange/xml/xml_fixtures.h"
#include "tests/tools/talcards-cli/cli_fixture.h"

namespace {

using namespace cli_test;
using exchange::test::ValidAccount;

// Both accounts recur in the imported answer, the payroll rows and the bank's confirmation, so the
// same account stands for the same person in every file.
const std::string kPetrov = ValidAccount("4081781000000000001");
const std::string kAndreev = ValidAccount("4081781000000000002");

class CliXmlTest : public CliTest {
 protected:
  CliXmlTest() {
    Cli({"import", Answer("0012", {Employee("ПЕТРОВ", kPetrov), Employee("АНДРЕЕВ", kAndreev)}).string()});
  }
  // Puts the bytes into the fixture's FROM_BANK folder and returns the full path as text, ready to
  // be passed to Cli as an argument.
  std::string Xml(const std::string& name, const std::string& bytes) {
    const fs::path file = dir_ / "FROM_BANK" / name;
    WriteBytes(file, bytes);
    return file.string();
  }
  // The lines of out that are no information lines.
  static std::vector<std::string> Plain(const std::string& out) {
    std::vector<std::string> plain;
    // A text counts when it starts with "<" and is more than a bare "<>"; its first and last
    // characters are then cut off, so "<12>" gives "12".
    for (const std::string& t : Texts(out))
      if (t.starts_with("<") && t != "<>") plain.push_back(t.substr(1, t.size() - 2));
    return plain;
  }
};

TEST_F(CliXmlTest, APayrollFileGoesToTheBankAndComesBackPartlyCredited) {
  // The amounts use both decimal marks, "7000,00" and "1600.50", and must still add up to the
  // stated total of 8600.50.
  const std::string pay =
      Xml("pay.xml", exchange::test::Encoded(exchange::test::PayrollXml({{"Петров", "Иван", "", kPetrov, "7000,00"},
                                                                         {"Андреев", "Иван", "", kAndreev, "1600.50"}},
                                                                        {.total = "8600.50"}),
                                             "windows-1251"));
  const CliRun loaded = Cli({"import-register", "--org", "0012", pay});
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  const std::vector<std::string> id = Plain(loaded.out);
  // Every later command names the register by id[0], so the test has to stop here when
  // import-register did not print exactly one plain line.
  ASSERT_EQ(id.size(), 1u) << loaded.out;

  EXPECT_EQ(Cli({"registers", "--org", "0012"}).out, id[0] + "\t1\t23.01.2026\tР\t2\t8600.50\t\t\n");
  // The export has to come before the confirmation: it moves the register to "Отправлен", the
  // state checked just below.
  ASSERT_EQ(Cli({"export-credit", "--org", "0012", "--register", id[0]}).status, 0);
  const std::vector<std::string> sent = Plain(Cli({"registers", "--org", "0012"}).out);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].ends_with("\tОтправлен")) << sent[0];

  // The number 1 and the date 2026-01-23 are those the register was listed with above; only the
  // second row is refused, and it carries a reason.
  const std::string confirm =
      Xml("confirm.xml",
          exchange::test::CreditConfirmationXml("ООО Ромашка", 1, "2026-01-23",
                                                {{"ПЕТРОВ", "ИВАН", "", kPetrov, "Зачислено"},
                                                 {"АНДРЕЕВ", "ИВАН", "", kAndreev, "Не зачислено", "Счет закрыт"}}));
  const CliRun read = Cli({"import", confirm});
  EXPECT_EQ(read.status, 3);  // a row not credited
  EXPECT_TRUE(Plain(Cli({"registers", "--org", "0012"}).out).at(0).ends_with("\tЗачислен частично"));
  // Each row ends with the program's own state followed by the bank's words, with the reason after
  // a semicolon; the amount read as "7000,00" is shown as 7000.00.
  EXPECT_EQ(Cli({"register-status", "--org", "0012", "--register", id[0]}).out,
            kPetrov + "\tПЕТРОВ\tИВАН\t\t7000.00\tЗачислен\tЗачислено\n" + kAndreev +
                "\tАНДРЕЕВ\tИВАН\t\t1600.50\tСчёт закрыт\tНе зачислено; Счет закрыт\n");

  // The same bytes again: the question is answered No without --again.
  const CliRun twice = Cli({"import", confirm});
  // Status 3 also stood for a row not credited above, so the status alone does not show that the
  // file was recognised; the two messages do.
  EXPECT_EQ(twice.status, 3);
  EXPECT_NE(twice.err.find("Этот файл уже загружен"), std::string::npos) << twice.err;
  EXPECT_NE(twice.err.find("Загрузить ещё раз?"), std::string::npos) << twice.err;
  const CliRun again = Cli({"import-register", "--org", "0012", pay});
  EXPECT_EQ(again.status, 3);
  // The declined load left the one register alone, while --again below adds a second from the same
  // file.
  EXPECT_EQ(Plain(Cli({"registers", "--org", "0012"}).out).size(), 1u);
  EXPECT_EQ(Cli({"import-register", "--org", "0012", pay, "--again"}).status, 0);
  EXPECT_EQ(Plain(Cli({"registers", "--org", "0012"}).out).size(), 2u);
}

TEST_F(CliXmlTest, ARefusedPayrollFileIsNamedAndWritesNothing) {
  // The total is 0.01 more than the only row, so the smallest difference is already enough for a
  // refusal.
  const std::string pay =
      Xml("pay.xml", exchange::test::PayrollXml({{"Петров", "Иван", "", kPetrov, "7000.00"}}, {.total = "7000.01"}));
  const CliRun r = Cli({"import-register", "--org", "0012", pay});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Контрольная сумма не сходится: в файле СуммаИтого «7000.01», а сумма строк 7000.00."),
            std::string::npos)
      << r.err;
  // The raw output is compared, not Plain's, so even an information line would fail this check.
  EXPECT_EQ(Cli({"registers", "--org", "0012"}).out, "");
}

}  // namespace
