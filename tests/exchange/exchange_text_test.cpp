/*
 * Covers the reading side of the exchange in two stages. ReadExchangeText splits a file's bytes
 * into lines, checks the header, settles the code page and returns UTF-8 text; ParseImportLine
 * then turns one employee line into fields, dates and codes. Both answer with an empty optional
 * when the input is unacceptable, so the refusal tests check has_value().
 */
#include "exchange/exchange_text.h"

#include <gtest/gtest.h>

#include "core/recode.h"
#include "exchange/import_line.h"
#include "framework/data/cp1251.h"

namespace exchange {
namespace {

std::string Win(std::string_view utf8) { return cp1251::FromUtf8(utf8); }

// The blanks around 0012 are deliberate: the number is expected back without them.
const char* const kHeader =
    "CUS0001TL\r\n"
    "Номер реестра; 0012 \r\n"
    "Название предприятия;ООО Ромашка\r\n"
    "-----------------------------------------------\r\n";

TEST(SplitLines, AcceptsEveryLineEnd) {
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"),
            (std::vector<std::string>{"a", "b", "c", "d"}));
  // A final line end opens no extra line, but the blank line before it counts as one.
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(SplitLines(""), std::vector<std::string>{});
}

TEST(ReadExchangeText, ReadsWindowsText) {
  auto text = ReadExchangeText(Win(std::string(kHeader) + "X^ИВАНОВ^\r\n\r\n"));
  ASSERT_TRUE(text.has_value());
  EXPECT_FALSE(text->dos);
  EXPECT_EQ(text->orgNumber, "0012");
  EXPECT_EQ(text->orgName, "ООО Ромашка");
  // A blank line after the header is handed on as an empty employee line, not skipped.
  EXPECT_EQ(text->employeeLines, (std::vector<std::string>{"X^ИВАНОВ^", ""}));
}

TEST(ReadExchangeText, RecognisesDosTextByItsThirdLine) {
  // Ё, № and the soft hyphen (bytes C2 AD in UTF-8) lie outside the plain alphabet; the DOS copy
  // must give the same lines as the Windows one, so each has to survive the conversion there and
  // back.
  std::string win = Win(std::string(kHeader) + "VISA^ЁЖИКОВ^№5\xC2\xAD^\r\n");
  auto fromDos = ReadExchangeText(core::WinToDos(win));
  ASSERT_TRUE(fromDos.has_value());
  EXPECT_TRUE(fromDos->dos);
  auto fromWin = ReadExchangeText(win);
  EXPECT_EQ(fromDos->orgName, fromWin->orgName);
  EXPECT_EQ(fromDos->employeeLines, fromWin->employeeLines);
}

TEST(ReadExchangeText, MixedTextIsNotConverted) {
  // A Windows header decides: DOS employee lines stay as they are.
  std::string line = core::WinToDos(Win("ИВАНОВ^"));
  auto text = ReadExchangeText(Win(kHeader) + line + "\r\n");
  ASSERT_TRUE(text.has_value());
  EXPECT_FALSE(text->dos);
  // The DOS bytes are read as if they were Windows ones, so the expected text is garbled on
  // purpose.
  EXPECT_EQ(text->employeeLines[0], cp1251::ToUtf8(line));
}

TEST(ReadExchangeText, HeaderRules) {
  // Without ";" the whole line is the value; "Название организации" also names it.
  auto text = ReadExchangeText(Win("CUS0001TL\r\n0013\r\nНазвание организации \r\n"));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->orgNumber, "0013");
  // The trailing blank stays here, since the name is taken as it stands, unlike the number in
  // kHeader.
  EXPECT_EQ(text->orgName, "Название организации ");
  EXPECT_TRUE(text->employeeLines.empty());
  EXPECT_EQ(HeaderValue("Номер;1", 14), "");
}

// The cases are, in order: no text, too few lines, a leading blank before the marker, the marker
// in lower case, a third line with other wording, and a different marker over an otherwise valid
// header.
TEST(ReadExchangeText, RefusesOtherTexts) {
  for (std::string bad : {std::string(""), std::string("CUS0001TL"),
                          std::string(" CUS0001TL\r\nN;1\r\nНазвание предприятия;x\r\n"),
                          std::string("cus0001tl\r\nN;1\r\nНазвание предприятия;x\r\n"),
                          std::string("CUS0001TL\r\nN;1\r\nНаименование;x\r\n"),
                          std::string("IRBAL01\r\nN;1\r\nНазвание организации;x\r\n")})
    EXPECT_FALSE(ReadExchangeText(Win(bad)).has_value()) << bad;
}

// Fills the given indexes and leaves the other fields empty, so each case differs from a valid
// line just where it says.
std::string Line(std::vector<std::pair<int, std::string>> set) {
  std::vector<std::string> fields(kCardFieldCount);
  for (auto& [i, v] : set) fields[i] = v;
  return JoinFields(fields);
}

TEST(ParseImportLine, ReadsDatesAndCodes) {
  auto line = ParseImportLine(Line({{1, " ИВАНОВ "}, {5, "05/03/1980"},
                                    {8, "643"}, {12, "01/02/2003"}, {16, "66"},
                                    {29, "40817810000000000001"}}));
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->fields[1], "ИВАНОВ");
  EXPECT_EQ(line->birthday, std::chrono::year_month_day(
                                std::chrono::year(1980), std::chrono::month(3),
                                std::chrono::day(5)));
  EXPECT_EQ(line->country, 643);
  EXPECT_EQ(line->region, 66);
  // The fields left blank here show the defaults: no birthday, and 0 for the country.
  auto empty = ParseImportLine(Line({{12, "30/12/1899"}}));  // the zero date: no date
  ASSERT_TRUE(empty.has_value());
  EXPECT_FALSE(empty->birthday.has_value());
  EXPECT_FALSE(empty->docWhen.has_value());
  EXPECT_EQ(empty->country, 0);
}

// Exactly 30 fields are accepted: 29 and 31 carets fail, and "x^y" in the last field makes 31.
// Dates need two-digit day and month, slashes and a day that exists, so 31 February is refused.
// Codes must be plain digits that fit the column, which rules out "-1", "66a" and 99999.
TEST(ParseImportLine, RefusesWhatCannotBeStored) {
  const std::string cases[] = {
      "",
      std::string(29, '^'),
      std::string(31, '^'),
      Line({{29, "x^y"}}),
      Line({{5, "31/02/2024"}}),
      Line({{5, "5/3/2024"}}),
      Line({{5, "05.03.2024"}}),
      Line({{12, "01/02/2003 "}}) + "x^",
      Line({{12, "1980-03-05"}}),
      Line({{8, "RU"}}),
      Line({{8, "-1"}}),
      Line({{16, "66a"}}),
      Line({{16, "99999"}}),
  };
  for (const std::string& c : cases) EXPECT_FALSE(ParseImportLine(c).has_value()) << c;
}

}  // namespace
}  // namespace exchange
