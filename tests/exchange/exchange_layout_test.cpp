/*
 * Pins down the exact text of exchange lines: amounts, caret-separated fields, the card and credit
 * headers, and the column table that drives the card fields. The expected strings are written out
 * in full, so a changed separator, suffix or rounding shows up as a failure. Values go in
 * directly; no files or tables are involved.
 */
#include "exchange/exchange_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace exchange {
namespace {

// 0.125 is exact in binary, so it is a true tie; ".13" requires rounding it up, where rounding to
// even would give ".12". A zero whole part disappears, even for 0 itself and after a minus sign.
TEST(FormatTotal, WritesTwoDecimalsWithPointAndNoLeadingZero) {
  struct Case { double value; const char* text; };
  for (const Case& c : {Case{1234.5, "1234.50"}, Case{0.5, ".50"}, Case{0, ".00"},
                        Case{1000, "1000.00"}, Case{0.125, ".13"},
                        Case{1234567.891, "1234567.89"}, Case{-0.5, "-.50"},
                        Case{-12.3, "-12.30"}})
    EXPECT_EQ(FormatTotal(c.value), c.text) << c.value;
}

// Unlike FormatTotal, this keeps the leading zero and drops trailing ones. The sum 0.1 + 0.2 is
// slightly above 0.3 in binary, and that noise must not reach the text.
TEST(FormatAmount, WritesShortestForm) {
  struct Case { double value; const char* text; };
  for (const Case& c : {Case{1500, "1500"}, Case{1500.5, "1500.5"},
                        Case{1500.25, "1500.25"}, Case{1234.50, "1234.5"},
                        Case{0.1 + 0.2, "0.3"}, Case{0.05, "0.05"},
                        Case{123456789012.34, "123456789012.34"}})
    EXPECT_EQ(FormatAmount(c.value), c.text) << c.value;
}

// A caret closes a field rather than separating two, so "a^ b ^^" has three fields, the last one
// empty. An empty line still yields one empty field.
TEST(SplitFields, FinalCaretOpensNoFieldAndPiecesAreTrimmed) {
  EXPECT_EQ(SplitFields("a^ b ^^"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(SplitFields("a^ b ^"), SplitFields("a^ b "));
  EXPECT_EQ(SplitFields(""), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitFields("^"), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitFields("\tx\r"), (std::vector<std::string>{"x"}));
}

TEST(JoinFields, EveryValueIsFollowedByACaret) {
  std::vector<std::string> empty(kCardFieldCount);
  std::string line = JoinFields(empty);
  EXPECT_EQ(line, std::string(30, '^'));
  EXPECT_EQ(SplitFields(line).size(), 30u);
}

// Nothing is escaped: a ";" or "^" inside the organization's name goes into the header unchanged.
TEST(CardHeader, FourLinesWithValuesAsTheyAre) {
  EXPECT_EQ(CardHeader("0012", "ООО «Ромашка»; цех^2"),
            (std::vector<std::string>{
                "CUS0001TL", "Номер реестра;0012",
                "Название предприятия;ООО «Ромашка»; цех^2",
                "-----------------------------------------------"}));
}

TEST(CreditHeader, ResidentAndNonResidentVariants) {
  CreditHeaderData h{false, "0012", "ООО Ромашка", "Зарплата за январь", "1", 1234.5};
  EXPECT_EQ(CreditHeader(h),
            (std::vector<std::string>{
                "IRBAL01", "Номер реестра;0012", "Название организации;ООО Ромашка",
                "Назначение платежа;Зарплата за январь/КВД1",
                "Итоговая сумма;1234.50",
                "-----------------------------------------------"}));
  // A non-resident register gets "н" after the number and "{VO70060}" before the purpose; an empty
  // code leaves "/КВД" bare.
  h.nonResident = true;
  h.code = "";
  std::vector<std::string> lines = CreditHeader(h);
  EXPECT_EQ(lines[1], "Номер реестра;0012н");
  EXPECT_EQ(lines[3], "Назначение платежа;{VO70060}Зарплата за январь/КВД");
}

// A zero vzs is written as an empty field, not "0", and its closing caret remains, so the count
// stays at six.
TEST(CreditLine, SixFieldsAndEmptyVzsWhenZero) {
  CreditRow row{"40817810000000000001", "ИВАНОВ", "ИВАН", "", 1000, 0};
  EXPECT_EQ(CreditLine(row), "40817810000000000001^ИВАНОВ^ИВАН^^1000^^");
  row.vzs = 250.5;
  EXPECT_EQ(CreditLine(row), "40817810000000000001^ИВАНОВ^ИВАН^^1000^250.5^");
}

TEST(CardFields, ThirtyDistinctColumnsEndingWithTheAccount) {
  std::vector<std::string> names;
  for (const CardField& f : kCardFields) names.push_back(f.column);
  // std::unique compares neighbours only, so the names must be sorted for a repeated column to be
  // found.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  EXPECT_STREQ(kCardFields[kFieldAccount].column, "NCARD");
  EXPECT_STREQ(kCardFields[kFieldBirthday].column, "BIRTHDAY");
}

}  // namespace
}  // namespace exchange
