/*
 * Checks the texts that a printed register is made of: its number, amounts, rows and title lines.
 * The tests work on values in memory, with no tables or program folder behind them. They compare
 * exact strings, so a changed blank, separator or letter case fails. MakePrintout leaves the rows
 * in the order it is given, while InOpeningGridOrder does the sorting as a separate step.
 */
#include "registers/print/register_printout.h"

#include <gtest/gtest.h>

#include "build_constants.h"

namespace {

using registers::RowInput;

TEST(RegisterPrintout, TheNumberCarriesNUnlessTheResidenceShowsResident) {
  struct Case {
    const char* shown;
    const char* number;
  };
  const Case cases[] = {
      {"Резидент", "0012"},
      {"Нерезидент", "0012н"},
      {"", "0012н"},           // no residence chosen yet
      {"резидент", "0012н"},   // the text as shown, exactly
      {"Резидент ", "0012н"},
  };
  for (const Case& c : cases) EXPECT_EQ(registers::PrintedRegisterNumber("0012", c.shown), c.number) << c.shown;
}

TEST(RegisterPrintout, AmountsPrintWithRussianGroupingAndTwoDecimals) {
  // Groups of three digits are joined by a no-break space, so an ordinary space in an expected
  // text would not match.
  const std::string nbsp = "\u00A0";
  struct Case {
    double amount;
    std::string text;
  };
  // 0.125 is exact in binary and so a true tie at the third decimal: 0,13 shows that the half goes
  // up here, where rounding to the even digit would give 0,12.
  const Case cases[] = {
      {0, "0,00"},
      {0.5, "0,50"},
      {1234.5, "1" + nbsp + "234,50"},
      {1000000, "1" + nbsp + "000" + nbsp + "000,00"},
      {999999999999.99, "999" + nbsp + "999" + nbsp + "999" + nbsp + "999,99"},
      {-5, "-5,00"},
      {-0.001, "0,00"},  // no minus for what rounds to zero
      {0.125, "0,13"},
  };
  for (const Case& c : cases) EXPECT_EQ(registers::PrintedAmount(c.amount), c.text) << c.amount;
}

TEST(RegisterPrintout, RowsKeepTheirOrderAndPrintEmptyAmountsAsZero) {
  const std::vector<RowInput> rows = {
      {"ЯКОВЛЕВ", "ЯКОВ", "ЯКОВЛЕВИЧ", "40817810000000000001", 10.5, 2},
      {"АНДРЕЕВ", "АНДРЕЙ", "", "", std::nullopt, std::nullopt},
  };
  // The number comes before the organization in this call. The rows go in with Я ahead of А and
  // must come out the same way.
  const auto p = registers::MakePrintout("0012", "ООО Ромашка", "Резидент", *data::Date::FromYmd(2024, 3, 5), rows);
  EXPECT_EQ(p.number, "0012");
  EXPECT_EQ(p.orgName, "ООО Ромашка");
  ASSERT_EQ(p.rows.size(), 2u);
  EXPECT_EQ(p.rows[0].fio, "ЯКОВЛЕВ ЯКОВ ЯКОВЛЕВИЧ");
  EXPECT_EQ(p.rows[0].ncard, "40817810000000000001");
  EXPECT_EQ(p.rows[0].summa, 10.5);
  EXPECT_EQ(p.rows[0].vzs, 2);
  EXPECT_EQ(p.rows[1].fio, "АНДРЕЕВ АНДРЕЙ ");  // both blanks, as the editor joins the names
  EXPECT_EQ(p.rows[1].ncard, "");
  EXPECT_EQ(p.rows[1].summa, 0);
  EXPECT_EQ(p.rows[1].vzs, 0);
}

TEST(RegisterPrintout, TheOpeningGridOrderIsByFamilyNameInRussianOrder) {
  // The first name carries the input position, 1 to 7, so the expected list can show that the two
  // ЕГОРОВ rows stay in the order 3, 5.
  auto row = [](const char* last, const char* first) { return RowInput{last, first, "", "", 1.0, std::nullopt}; };
  const std::vector<RowInput> sorted = registers::InOpeningGridOrder(
      {row("ЯКОВЛЕВ", "1"), row("ёлкин", "2"), row("ЕГОРОВ", "3"), row("ЖУКОВ", "4"), row("ЕГОРОВ", "5"),
       row("Smith", "6"), row("АНДРЕЕВ", "7")});
  std::vector<std::string> order;
  for (const RowInput& r : sorted) order.push_back(r.lastName + " " + r.firstName);
  // Latin first, Ё with Е, rows of one family name in their own order.
  EXPECT_EQ(order, (std::vector<std::string>{"Smith 6", "АНДРЕЕВ 7", "ЕГОРОВ 3", "ЕГОРОВ 5", "ёлкин 2", "ЖУКОВ 4",
                                             "ЯКОВЛЕВ 1"}));
}

TEST(RegisterPrintout, TitleLines) {
  // The fields are filled directly here, organization before number, the reverse of the order of
  // MakePrintout's arguments.
  registers::RegisterPrintout p{"ООО «Ромашка»", "0012н", *data::Date::FromYmd(2024, 1, 31), {}};
  EXPECT_EQ(registers::TitleLines(p),
            (std::vector<std::string>{
                "Название организации: ООО «Ромашка»", "Реестр № 0012н от 31.01.2024 г.",
                "по зачислению денежных средств на текущие счета",
                std::string("в ПАО «Банк «Тальмира», ИНН ") + build::kInn + ", БИК " + build::kBik,
                std::string("к/сч ") + build::kCorrAccount + " в " + build::kBranch + ". "}));
}

}  // namespace
