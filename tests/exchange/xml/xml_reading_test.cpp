// The readers of the XML exchange on files alone: encodings and forms they
// tolerate, every refusal with its message, and the parser's limits.
#include <gtest/gtest.h>

#include "exchange/exchange_context.h"
#include "exchange/xml/bank_result.h"
#include "exchange/xml/confirmations.h"
#include "exchange/xml/kopecks.h"
#include "exchange/xml/payroll_list.h"
#include "exchange/xml/xml_input.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"
#include "xml_fixtures.h"

namespace exchange::test {
namespace {

using xml::ReadPayrollList;

const std::string kA = ValidAccount("4081781000000000001");
const std::string kB = ValidAccount("4081781000000000002");

// Writes each document to a temporary folder, since the reader takes a path. n_ numbers the files
// f1.xml, f2.xml and so on, so a test that loops over cases gives each one a file of its own.
class XmlReadingTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& bytes) {
    const std::filesystem::path file = folder_.Path() / ("f" + std::to_string(++n_) + ".xml");
    testsupport::WriteBytes(file, bytes);
    return file;
  }
  // The refusal's message of reading bytes as a payroll list; "" when read.
  std::string Refusal(const std::string& bytes) {
    // Any exception other than ExchangeError passes through and fails the test.
    try {
      ReadPayrollList(Write(bytes));
    } catch (const ExchangeError& e) {
      return e.what();
    }
    return "";
  }

  testsupport::TempFolder folder_;
  int n_ = 0;
};

TEST_F(XmlReadingTest, EveryEncodingAndFormReadsTheSameRows) {
  // The cases vary encoding, namespace, decimal sign and date form while the expected values stay
  // the same: 300.50, 300,50 and 300,5 all give 30050 kopecks.
  const struct {
    const char* encoding;
    bool withNamespace;
    const char* amount;  // of the second row
    const char* date;
  } cases[] = {
      {"utf-8", true, "300.50", "2026-01-23"},        {"utf-8-bom", true, "300.50", "2026-01-23"},
      {"windows-1251", true, "300.50", "2026-01-23"}, {"WINDOWS-1251", false, "300,50", "23.01.2026"},
      {"utf-8", false, "300,5", "23.01.2026"},
  };
  for (const auto& c : cases) {
    PayrollOptions o{.total = "7300.50", .date = c.date, .withNamespace = c.withNamespace};
    // Ё lies outside the run of the other Russian letters in windows-1251, so a conversion by that
    // range alone would lose it. The amounts 7000,00 and 300.50 add up to the declared 7300.50.
    const std::string text = PayrollXml(
        {{"ЁЖИКОВ", "ПЁТР", "СЕМЁНОВИЧ", kA, "7000,00", "910.00"}, {"ИВАНОВА", "АННА", "", kB, c.amount}}, o);
    const xml::PayrollList list = ReadPayrollList(Write(Encoded(text, c.encoding)));
    SCOPED_TRACE(std::string(c.encoding) + (c.withNamespace ? " ns" : " no ns"));
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].names.lastName, "ЁЖИКОВ");
    EXPECT_EQ(list.rows[0].names.secondName, "СЕМЁНОВИЧ");
    EXPECT_EQ(list.rows[0].account, kA);
    EXPECT_EQ(list.rows[0].kopecks, 700000);
    EXPECT_EQ(list.rows[0].withheldKopecks, 91000);
    EXPECT_EQ(list.rows[1].names.secondName, "");
    EXPECT_EQ(list.rows[1].kopecks, 30050);
    EXPECT_EQ(list.rows[1].withheldKopecks, 0);
    EXPECT_EQ(list.totalKopecks, 730050);
    EXPECT_EQ(list.registerDate, data::Date::FromYmd(2026, 1, 23));
    EXPECT_EQ(list.incomeCode, "1");
    EXPECT_EQ(list.purpose, "Заработная плата за январь");
  }
}

TEST_F(XmlReadingTest, RefusalsNameWhatIsWrong) {
  const PayrollOptions ok{.total = "100.00"};
  const std::vector<PayRow> one = {{"ИВАНОВ", "ИВАН", "", kA, "100.00"}};
  const std::string good = PayrollXml(one, ok);
  // good with every from replaced by to.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
    return s;
  };
  const std::vector<PayRow> three = {
      {"А", "А", "", kA, "1.00"}, {"Б", "Б", "", kB, "1.00"}, {"В", "В", "", kB, "1.00"}};
  // Three rows, the second one numbered number.
  auto secondAs = [&](const std::string& number) {
    // The total of 3.00 stays right, so the numbering is what is off: "1" gives 1, 1, 3, a repeat,
    // and "3" gives 1, 3, 3, a gap after 1.
    std::string s = PayrollXml(three, {.total = "3.00"});
    const std::string second = "Нпп=\"2\"";
    s.replace(s.find(second), second.size(), "Нпп=\"" + number + "\"");
    return s;
  };
  // There is no tolerance in the total: 100.01 against rows of 100.00 must be refused. The byte
  // \xff cannot occur in UTF-8, and it is refused even in a comment behind the root element.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> parts;  // each in the message
  } cases[] = {
      {"not well formed", replaced("</Имя>", "</Имъ>"), {"не является правильным документом XML", "строка 4, столбец"}},
      {"cut short", good.substr(0, good.size() / 2), {"обрывается"}},
      {"another kind",
       replaced("ЗачислениеЗарплаты>", "ОткрытиеСчетов>"),
       {"не является документом «список на зачисление зарплаты»"}},
      {"count off", PayrollXml(one, {.count = "2", .total = "100.00"}), {"КоличествоЗаписей «2»", "сотрудников 1"}},
      {"total off by a kopeck", PayrollXml(one, {.total = "100.01"}), {"СуммаИтого «100.01»", "сумма строк 100.00"}},
      {"no control sums", replaced("КонтрольныеСуммы>", "Иное>"), {"нет контрольных сумм"}},
      {"Нпп missing", replaced("Сотрудник Нпп=\"1\"", "Сотрудник"), {"нет номера Нпп", "строка 4"}},
      {"Нпп repeated", secondAs("1"), {"Нпп 1 повторяется или стоит не по порядку"}},
      {"Нпп gap", secondAs("3"), {"Нпп 3 стоит после Нпп 1, пропущен Нпп 2"}},
      {"account of 19 digits",
       PayrollXml({{"ИВАНОВ", "ИВАН", "", kA.substr(0, 19), "100.00"}}, ok),
       {"лицевой счёт «" + kA.substr(0, 19) + "» не из 20 цифр"}},
      {"amount unreadable",
       PayrollXml({{"ИВАНОВ", "ИВАН", "", kA, "1 000.00"}}, ok),
       {"«1 000.00» не является суммой"}},
      {"unknown encoding", Encoded(good, "koi8-r"), {"кодировку «koi8-r»"}},
      {"not UTF-8", good + "<!-- \xff -->", {"не являются текстом UTF-8"}},
      {"another root", "<Счета/>", {"корневой элемент не «СчетаПК»"}},
  };
  for (const auto& c : cases) {
    const std::string message = Refusal(c.bytes);
    // All parts must be found. An accepted file gives an empty message, so it fails here as well.
    for (const std::string& part : c.parts)
      EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
  }
}  // namespace

TEST_F(XmlReadingTest, EntitiesNeitherReachOutNorExplode) {
  const std::string head = "<?xml version=\"1.0\"?>\n";
  // Each entity multiplies the one before: d holds c 10 times, c holds b 10 times and b holds a 16
  // times. The short &d; thus stands for 1600 copies of a's text, well past the 4096 characters
  // named in the message.
  const std::string laughs =
      "<!DOCTYPE СчетаПК [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>";
  // The parameter entity p is referred to inside the DTD, before any element, while x is referred
  // to from the content. Both ways must end in a refusal that names the entity.
  const struct {
    const char* what;
    std::string bytes;
    const char* part;
  } cases[] = {
      {"external entity", head + "<!DOCTYPE СчетаПК [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><СчетаПК>&x;</СчетаПК>",
       "внешнюю сущность «x»"},
      {"external parameter entity",
       head + "<!DOCTYPE СчетаПК [<!ENTITY % p SYSTEM \"http://example.org/p.dtd\"> %p;]><СчетаПК/>",
       "внешнюю сущность «p»"},
      {"undeclared entity", head + "<СчетаПК><ЗачислениеЗарплаты>&nowhere;</ЗачислениеЗарплаты></СчетаПК>", "XML"},
      {"billion laughs",
       head + laughs +
           "<СчетаПК><ЗачислениеЗарплаты><Сотрудник Нпп=\"1\"><Фамилия>&d;</Фамилия>"
           "</Сотрудник></ЗачислениеЗарплаты></СчетаПК>",
       "раскрывается больше чем в 4096 символов"},
  };
  for (const auto& c : cases) {
    const std::string message = Refusal(c.bytes);
    EXPECT_NE(message.find(c.part), std::string::npos) << c.what << ": " << message;
  }
  // A small internal entity is only text.
  std::string small = PayrollXml({{"ИВАНОВ", "&n;", "", kA, "100.00"}}, {.total = "100.00"});
  // A DOCTYPE has to stand between the prolog and the root element.
  small.insert(small.find("<СчетаПК"), "<!DOCTYPE СчетаПК [<!ENTITY n \"ИВАН\">]>\n");
  EXPECT_EQ(ReadPayrollList(Write(small)).rows.at(0).names.firstName, "ИВАН");
}

TEST_F(XmlReadingTest, AValueLongerThanAnyOfTheExchangeIsRefused) {
  // These ASCII letters make 5000 characters and 5000 bytes, above the limit of 4096 by either
  // count.
  const std::string text = PayrollXml({{std::string(5000, 'X'), "ИВАН", "", kA, "100.00"}}, {.total = "100.00"});
  EXPECT_NE(Refusal(text).find("длиннее 4096 символов"), std::string::npos);
}

TEST(XmlContent, TheFirstBytesTellXml) {
  // The "<" must come first, or right behind a BOM: one leading blank is enough for a no, and so
  // is a BOM with nothing after it. A prolog is not needed.
  const struct {
    const char* head;
    bool xml;
  } cases[] = {
      {"<?xml version", true},
      {"<СчетаПК", true},
      {"\xEF\xBB\xBF<?xml", true},
      {"CUS0001TL\r\n", false},
      {"IRBAL01", false},
      {" <?xml", false},
      {"", false},
      {"\xEF\xBB\xBF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(xml::LooksLikeXml(c.head), c.xml) << c.head;
}

TEST(Kopecks, AmountsAreReadToTheKopeck) {
  // One decimal counts as tens of kopecks: 7000.5 is 700050 and 0.1 is 10. Comma and point are
  // both decimal signs and neither groups thousands, so 1,000.00 is refused. Blanks may surround
  // the number but not split it. Thirteen digits before the decimal sign are accepted, fourteen
  // are not.
  const struct {
    const char* text;
    std::optional<std::int64_t> kopecks;
  } cases[] = {
      {"7000.00", 700000},
      {"7000,00", 700000},
      {"7000.5", 700050},
      {"7000", 700000},
      {" 0.01 ", 1},
      {"9999999999999.99", 999999999999999},
      {"0.1", 10},
      {"", std::nullopt},
      {"-1.00", std::nullopt},
      {"1.001", std::nullopt},
      {"1 000.00", std::nullopt},
      {"1,000.00", std::nullopt},
      {"1.", std::nullopt},
      {".5", std::nullopt},
      {"1e3", std::nullopt},
      {"99999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(xml::ParseKopecks(c.text), c.kopecks) << c.text;
  EXPECT_EQ(xml::KopecksText(730050), "7300.50");
  // Kopecks below 10 need a padding zero: 5 is 0.05, not 0.5.
  EXPECT_EQ(xml::KopecksText(5), "0.05");
}

TEST(BankResult, TheBanksWordsAreReadCaseBlind) {
  using registers::CreditResult;
  // "Не зачислено" contains "зачислено", so a plain search for that word would count a refusal as
  // credited. An empty result and words that are not recognized come out as NotCredited, so doubt
  // does not mark a row as paid.
  const struct {
    const char* result;
    const char* reason;
    CreditResult expected;
  } cases[] = {
      {"Зачислено", "", CreditResult::Credited},
      {"ЗАЧИСЛЕН", "", CreditResult::Credited},
      {"Не зачислено", "Счёт закрыт", CreditResult::AccountClosed},
      {"не зачислен", "Счет не найден", CreditResult::AccountMissing},
      {"Не зачислено", "Неверное ФИО", CreditResult::WrongName},
      {"Отказ", "Несовпадение фамилии", CreditResult::WrongName},
      {"Не зачислено", "", CreditResult::NotCredited},
      {"", "", CreditResult::NotCredited},
      {"Непонятно что", "", CreditResult::NotCredited},
  };
  for (const auto& c : cases) {
    xml::Values v{{"РезультатЗачисления", c.result}};
    // Without a reason the key is left out of the map altogether instead of being set to an empty
    // text.
    if (*c.reason) v["Комментарий"] = c.reason;
    EXPECT_EQ(xml::ClassifyCredit(xml::ResultOf(v)), c.expected) << c.result << " / " << c.reason;
  }
}

}  // namespace
}  // namespace exchange::test
