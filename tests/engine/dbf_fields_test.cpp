// Field encodings on the current record buffer, by type and version, and
// the date conversions they rest on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/dbf_date.h"
#include "engine/dbf_table.h"
#include "tests/engine/dbf_table_fixture.h"
#include "tests/framework/data/russian_locale.h"

namespace {

// Exercises the conversion between field values and the bytes of one record, through typed, text
// and raw access to the same buffer. The usual path is to put a value, then compare the stored
// bytes with Raw, or to put raw bytes and read them back as a number, date, logical or text.
// Refused writes are checked twice, once for the message and once for the bytes left behind. The
// date tests at the end cover the day numbers that date fields rest on. The short date format is
// static, so tests that depend on it set it first.
const std::vector<dbf_layout::FieldSpec> kFields = {{"NAME", 'C', 10},   {"N10", 'N', 10},    {"N10_2", 'N', 10, 2},
                                                    {"N5_2", 'N', 5, 2}, {"F8_3", 'F', 8, 3}, {"BORN", 'D', 8},
                                                    {"OK", 'L', 1},      {"MEMO", 'M', 10},   {"BIN", 'B', 10},
                                                    {"GEN", 'G', 10},    {"X", 'X', 4}};

class DbfFields : public ::testing::Test {
 protected:
  // Sets the date format before anything else, because it is shared by the whole process and
  // another test may have left a different one. Only NAME gets a value, "Ann"; GoRecord(1) then
  // loads that record into the buffer the puts and gets work on.
  void SetUp() override {
    TdbDBFDate::SetShortDateFormat("dd.mm.yyyy");
    WriteDbfTable(dir_.File("f.dbf"), 0x03, kFields, {DbfRecord(kFields, {"Ann"})});
    t_ = std::make_unique<DBF_dBaseFld>(dir_.File("f.dbf"), true, true);
    t_->GoRecord(1);
  }
  std::string Raw(const char* name) { return t_->GetRawByName(name); }

  // Declared before t_ and so destroyed after it: the table object goes away before the folder
  // that holds its file.
  testsupport::TempFolder dir_;
  std::unique_ptr<DBF_dBaseFld> t_;
};

// Halves round away from zero: 2.5 is stored as 3 and 0.125 as 0.13, where rounding to even would
// give 2 and 0.12. The double nearest to 1.0005 lies slightly below it, yet 1.001 is expected. A
// value that rounds to zero loses its sign, as -0.001 does, and 99.99 fills the five places of
// N5_2 exactly.
TEST_F(DbfFields, NumbersAreRightAlignedWithTheirDecimals) {
  struct Case {
    const char* field;
    double value;
    const char* stored;
  } cases[] = {{"N10_2", 12.5, "     12.50"}, {"N10_2", -3.456, "     -3.46"}, {"N10", 42, "        42"},
               {"N10", 2.5, "         3"},    {"N10_2", 0.125, "      0.13"},  {"N10_2", -0.001, "      0.00"},
               {"N5_2", 99.99, "99.99"},      {"F8_3", 1.0005, "   1.001"},    {"MEMO", 17, "        17"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    t_->PutNumberByName(c.field, c.value);
    EXPECT_EQ(Raw(c.field), c.stored);
  }
}

// Under a locale whose decimal separator is "," the table still gets ".".
TEST_F(DbfFields, NumbersIgnoreTheProcessLocale) {
  // These live outside the inner block so that the comparisons run after the locale object has
  // been destroyed.
  std::string n10, f8;
  double back = 0;
  {
    const RussianNumericLocale russian;
    // GTEST_SKIP returns from the test body, so a machine without the locale reports a skip and
    // not a failure.
    if (!russian.Active()) GTEST_SKIP() << "no Russian locale here";
    t_->PutNumberByName("N10_2", 1234.57);
    t_->PutNumberByName("F8_3", -0.5);
    n10 = Raw("N10_2");
    f8 = Raw("F8_3");
    // Read back inside the same block, so parsing as well as formatting meets the comma locale.
    back = t_->GetNumberByName("N10_2");
  }
  EXPECT_EQ(n10, "   1234.57");
  EXPECT_EQ(f8, "  -0.500");
  EXPECT_DOUBLE_EQ(back, 1234.57);
}

// Stores known values first, so that a refused write that touched the buffer would show. With two
// decimals 123.45 needs six characters and N5_2 has five; infinities and NaN are refused with the
// same message.
TEST_F(DbfFields, NumberTooWideFailsAndKeepsTheOldBytes) {
  t_->PutNumberByName("N5_2", 1.5);
  t_->PutNumberByName("N10", 7);
  struct Case {
    const char* field;
    double value;
    std::string message;
  } cases[] = {
      {"N5_2", 123.45, "numeric value too big in field N5_2 - 123.45"},
      {"N10", HUGE_VAL, "numeric value too big in field N10 - inf"},
      {"N10", -HUGE_VAL, "numeric value too big in field N10 - -inf"},
      {"N10", std::nan(""), "numeric value too big in field N10 - nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(DbfErrorOf([&] { t_->PutNumberByName(c.field, c.value); }), c.message);
  // 302 digits: once formatted as a padded star that fitted the field.
  EXPECT_EQ(DbfErrorOf([&] { t_->PutNumberByName("N10", 1e301); }).size(),
            std::string("numeric value too big in field N10 - ").size() + 302);
  // N5_2 has seen one refused write by now and N10 four; both still hold what the first two lines
  // stored.
  EXPECT_EQ(Raw("N5_2"), " 1.50");
  EXPECT_EQ(Raw("N10"), "         7");
}

// A damaged descriptor may claim up to 255 decimals: the formatted text is
// then hundreds of bytes, and the message still carries all of it.
TEST(DbfFieldsDamaged, HugeDecimalCountStillFailsCleanly) {
  const std::vector<dbf_layout::FieldSpec> fields = {{"WIDE", 'N', 20, 255}};
  testsupport::TempFolder dir;
  WriteDbfTable(dir.File("wide.dbf"), 0x03, fields, {DbfRecord(fields, {"1"})});
  DBF_dBaseFld t(dir.File("wide.dbf"), true, true);
  t.GoRecord(1);
  const std::string before = t.GetRawByName("WIDE");
  std::string message = DbfErrorOf([&] { t.PutNumberByName("WIDE", 1e299); });
  const std::string prefix = "numeric value too big in field WIDE - 1";
  EXPECT_EQ(message.substr(0, prefix.size()), prefix);
  // 1e299 has 300 digits before the point. The prefix already includes the leading 1, which leaves
  // 299 digits, the point and 255 decimals.
  EXPECT_EQ(message.size(), prefix.size() + 299 + 1 + 255);
  EXPECT_EQ(t.GetRawByName("WIDE"), before);
}

// Blanks count as zero, padding may stand on either side, and an exponent or a bare ".5" with a
// sign is accepted.
TEST_F(DbfFields, NumbersAreReadFromTheirText) {
  struct Case {
    const char* raw;
    double value;
  } cases[] = {{"          ", 0}, {"   12.50  ", 12.5}, {"-7", -7}, {"      1e3 ", 1000}, {"  +.5", 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    t_->PutRawByName("N10_2", c.raw);
    EXPECT_DOUBLE_EQ(t_->GetNumberByName("N10_2"), c.value);
  }
  // A decimal comma is an error in a stored field, although the expression function VAL takes it.
  // The message quotes the text without the padding of the ten-byte field.
  t_->PutRawByName("N10_2", "12,5");
  EXPECT_EQ(DbfErrorOf([&] { t_->GetNumberByName("N10_2"); }), "Invalid numeric value in field f->N10_2 (12,5)");
  // The quoted bytes are the table's; the message is UTF-8 like every other.
  t_->PutRawByName("N10_2",
                   "\xB9"
                   "5");
  // Byte B9 is the numero sign in Windows-1251. The literal above is split because "\xB95" would
  // be read as one long escape.
  EXPECT_EQ(DbfErrorOf([&] { t_->GetNumberByName("N10_2"); }), "Invalid numeric value in field f->N10_2 (№5)");
}

// Numeric fields get a formatted zero with their own decimals, while text, date and memo fields
// get spaces. Byte 0 of the buffer is the deletion flag, and a space there means not deleted.
TEST_F(DbfFields, BlankRecordHoldsZeroInNumericFields) {
  t_->BlankRecord();
  EXPECT_EQ(Raw("N10"), "         0");
  EXPECT_EQ(Raw("N10_2"), "      0.00");
  EXPECT_EQ(Raw("NAME"), "          ");
  EXPECT_EQ(Raw("BORN"), "        ");
  EXPECT_EQ(Raw("MEMO"), "          ");
  EXPECT_EQ(t_->RecordBuffer()[0], ' ');
}

TEST_F(DbfFields, LogicalsReadTrueOnlyForTYJ) {
  for (const char* truthy : {"T", "t", "Y", "y", "J", "j"}) {
    t_->PutRawByName("OK", truthy);
    EXPECT_TRUE(t_->GetLogicalByName("OK")) << truthy;
  }
  // The stored byte "1" reads as false, although PutStringByName accepts nonzero numbers as true:
  // it stores T, not the digit.
  for (const char* falsy : {" ", "?", "F", "N", "1"}) {
    t_->PutRawByName("OK", falsy);
    EXPECT_FALSE(t_->GetLogicalByName("OK")) << falsy;
  }
}

// Dates are Julian day numbers, with 0 for no date. Zeros, blanks, 31 February and digits broken
// by spaces all read as 0 without an error, and writing 0 gives eight blanks.
TEST_F(DbfFields, DatesReadOnlyFromEightDigitsOfAPossibleDate) {
  struct Case {
    const char* raw;
    std::int32_t day;
  } cases[] = {{"19800101", 2444240}, {"00000000", 0}, {"        ", 0},
               {"20240231", 0},       {"2024 1 1", 0}, {"20240229", TdbDBFDate::FromYmd(2024, 2, 29)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    t_->PutRawByName("BORN", c.raw);
    EXPECT_EQ(t_->GetDateByName("BORN"), c.day);
  }
  t_->PutDateByName("BORN", TdbDBFDate::FromYmd(1999, 12, 31));
  EXPECT_EQ(Raw("BORN"), "19991231");
  t_->PutDateByName("BORN", 0);
  EXPECT_EQ(Raw("BORN"), "        ");
}

// Text is converted by the type of the field: NAME cuts 13 characters to 10, and " 3.5 " in N10_2
// comes back as "3.50", reformatted and trimmed. An empty numeric field reads as "0.00".
TEST_F(DbfFields, TextPathReadsAndWritesEveryType) {
  t_->PutStringByName("NAME", "Petrov-Vodkin");
  EXPECT_EQ(Raw("NAME"), "Petrov-Vod");
  EXPECT_EQ(t_->GetStringByName("NAME"), "Petrov-Vod");
  t_->PutStringByName("N10_2", " 3.5 ");
  EXPECT_EQ(t_->GetStringByName("N10_2"), "3.50");
  t_->PutRawByName("N10_2", "");
  EXPECT_EQ(t_->GetStringByName("N10_2"), "0.00");
  t_->PutStringByName("BORN", "05.03.2021");
  EXPECT_EQ(Raw("BORN"), "20210305");
  EXPECT_EQ(t_->GetStringByName("BORN"), "05.03.2021");
  // Eight plain digits are taken as year, month and day whatever the display format is. An empty
  // date is shown as ten blanks, the width of dd.mm.yyyy.
  t_->PutStringByName("BORN", "20200101");
  EXPECT_EQ(t_->GetStringByName("BORN"), "01.01.2020");
  t_->PutStringByName("BORN", "");
  EXPECT_EQ(t_->GetStringByName("BORN"), "          ");

  struct Logical {
    const char* text;
    bool value;
  } logicals[] = {{"", false}, {"yes", true}, {"Ja", true}, {"no", false}, {"f", false}, {"2", true}, {"0", false}};
  for (const Logical& c : logicals) {
    SCOPED_TRACE(c.text);
    t_->PutStringByName("OK", c.text);
    EXPECT_EQ(t_->GetStringByName("OK"), c.value ? "T" : "F");
  }

  // The placeholder is in capitals when the field holds a nonzero number and in small letters when
  // it is empty or "0".
  t_->PutRawByName("BIN", "3");
  EXPECT_EQ(t_->GetStringByName("BIN"), "--BINARY--");
  t_->PutRawByName("BIN", "");
  EXPECT_EQ(t_->GetStringByName("BIN"), "--binary--");
  t_->PutRawByName("GEN", "1");
  EXPECT_EQ(t_->GetStringByName("GEN"), "-GENERAL--");
  t_->PutRawByName("GEN", "0");
  EXPECT_EQ(t_->GetStringByName("GEN"), "-general--");
  t_->PutStringByName("X", "ab");
  EXPECT_EQ(Raw("X"), "  ab");  // unknown types: raw, right-aligned
}

TEST_F(DbfFields, FailedWritesNameTheFieldAndKeepItsBytes) {
  t_->PutStringByName("N10", "5");
  t_->PutStringByName("OK", "T");
  // The messages depend on the call: PutLogical by field number reports an invalid value for NAME,
  // while PutLogicalByName reports an incorrect type for N10. A bad date quotes the text instead
  // of the field.
  struct Case {
    std::function<void()> write;
    std::string message;
  } cases[] = {
      {[&] { t_->PutStringByName("N10", "five"); }, "Invalid Number value for field N10"},
      {[&] { t_->PutStringByName("OK", "maybe"); }, "Invalid Logical value for field OK"},
      {[&] { t_->PutLogical(t_->FindField("NAME"), true); }, "Invalid Logical value for field NAME"},
      {[&] { t_->PutNumberByName("NAME", 1); }, "Field NAME is the incorrect type"},
      {[&] { t_->GetDateByName("NAME"); }, "Field NAME is the incorrect type"},
      {[&] { t_->PutLogicalByName("N10", true); }, "Field N10 is the incorrect type"},
      {[&] { t_->GetNumberByName("nope"); }, "There is no field name " + t_->FileName() + "->nope"},
      {[&] { t_->PutStringByName("BORN", "31.02.2020"); }, "'31.02.2020' is not a valid date"},
  };
  for (const Case& c : cases) EXPECT_EQ(DbfErrorOf(c.write), c.message);
  EXPECT_EQ(Raw("N10"), "         5");
  EXPECT_EQ(Raw("OK"), "T");
  EXPECT_EQ(Raw("NAME"), "Ann       ");
}

// Fields are numbered from 1 and FindField returns 0 for an unknown name. Access by a number out
// of range yields an empty result, unlike access by an unknown name, which throws.
TEST_F(DbfFields, LookupIgnoresCaseAndNumbersOutOfRangeAreEmpty) {
  EXPECT_EQ(t_->FindField("name"), 1);
  EXPECT_EQ(t_->FindField("n10_2"), 3);
  EXPECT_EQ(t_->FindField("NAMEX"), 0);
  EXPECT_EQ(t_->GetString(0), "");
  EXPECT_EQ(t_->GetNumber(99), 0);
  // The table has eleven fields, so 12 is the first number past the end.
  EXPECT_TRUE(t_->RawView(12).empty());
  t_->PutString(99, "ignored");
}

TEST_F(DbfFields, ChangedMarksClearOnRead) {
  EXPECT_FALSE(t_->FieldChanged(1));
  t_->PutStringByName("NAME", "Bob");
  EXPECT_TRUE(t_->FieldChanged(1));
  // Reads record 1 again from the file. "Bob" was never written with UpdateRecord, so it is
  // dropped together with the changed mark.
  t_->GoRecord(kGoCurrent);
  EXPECT_FALSE(t_->FieldChanged(1));
  EXPECT_EQ(Raw("NAME"), "Ann       ");
}

TEST(DbfFieldsVfp, BinaryTypesRoundTrip) {
  const std::vector<dbf_layout::FieldSpec> f = {{"I", 'I', 4}, {"B", 'B', 8}, {"Y", 'Y', 8}, {"T", 'T', 8},
                                                {"G", 'G', 4}, {"M", 'M', 4}, {"N", 'N', 5}};
  testsupport::TempFolder dir;
  std::string path = WriteDbfTable(dir.File("vfp.dbf"), 0x30, f, {});
  DBF_dBaseFld t(path, true, true);
  t.BlankRecord();
  // Stops at 6 because field 7 is a text number, checked on its own below: it holds "    0", while
  // the integer field holds four zero bytes.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(t.GetNumber(n), 0) << n;
  EXPECT_EQ(t.RawView(1), std::string(4, '\0'));
  EXPECT_EQ(t.RawView(7), "    0");

  // The fraction is cut toward zero; rounding down would give -8.
  t.PutNumberByName("I", -7.9);
  EXPECT_EQ(t.GetNumberByName("I"), -7);
  t.PutNumberByName("B", 2.25);
  EXPECT_EQ(t.GetNumberByName("B"), 2.25);
  // This type keeps four decimals, so 12.34567 is stored as 12.3457.
  t.PutNumberByName("Y", 12.34567);
  EXPECT_DOUBLE_EQ(t.GetNumberByName("Y"), 12.3457);
  EXPECT_EQ(t.GetStringByName("Y"), "12.3457");
  const double ms = 63000000000000.0 + 1234;  // some day of year 1996, plus 1.234 s
  t.PutNumberByName("T", ms);
  EXPECT_EQ(t.GetNumberByName("T"), ms);
  t.PutNumberByName("G", 5);
  EXPECT_EQ(t.GetStringByName("G"), "-GENERAL--");
  t.PutNumberByName("M", 9);
  EXPECT_EQ(t.GetNumberByName("M"), 9);
  // Four spaces read as binary would be 0x20202020, or 538976288; a blank field must count as 0
  // instead.
  t.PutRawByName("I", "    ");
  EXPECT_EQ(t.GetNumberByName("I"), 0);

  // Julian day then milliseconds.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(t.RawView(4).data());
  // 63000000000000 ms is 729166 whole days with 57600000 ms left over, so the first four bytes
  // hold 729166 + 1721425 = 2450591 and the next four 57601234.
  EXPECT_EQ(dbf_layout::GetU32(p), 63000000000000 / 86400000 + 1721425);
  EXPECT_EQ(dbf_layout::GetU32(p + 4), 63000000000000 % 86400000 + 1234);
}

TEST(DbfDate, DayNumbersAndTexts) {
  TdbDBFDate::SetShortDateFormat("dd.mm.yyyy");
  EXPECT_EQ(TdbDBFDate::FromYmd(1980, 1, 1), 2444240);
  EXPECT_EQ(TdbDBFDate::FromYmd(2023, 2, 29), 0);
  // The first and last values are 1 January of year 1 and 31 December 9999, so the round trip
  // covers both ends of the four-digit years.
  for (std::int32_t day : {1721426, 2444240, 2451545, 2460311, 5373484}) {
    int y, m, d;
    TdbDBFDate::ToYmd(day, y, m, d);
    EXPECT_EQ(TdbDBFDate::FromYmd(y, m, d), day);
  }
  EXPECT_EQ(TdbDBFDate::ToDbf(2444240), "19800101");
  EXPECT_EQ(TdbDBFDate::ToDbf(0), "        ");
  EXPECT_EQ(TdbDBFDate::FromText("19800101  "), 2444240);
  EXPECT_EQ(TdbDBFDate::FromText("00000000"), 0);
  EXPECT_EQ(TdbDBFDate::FromText(""), 0);
  // Eight digits that form no date give 0, but text in the display format with an impossible day
  // throws, as "32.01.1980" does below.
  EXPECT_EQ(TdbDBFDate::FromText("19800231"), 0);
  EXPECT_EQ(TdbDBFDate::FromText("1.1.1980"), 2444240);
  EXPECT_EQ(TdbDBFDate::ToDisplay(2444240), "01.01.1980");
  EXPECT_EQ(TdbDBFDate::ToDisplay(0), std::string(10, ' '));
  EXPECT_THROW(TdbDBFDate::FromText("1980-01-01"), EDbfConvertError);
  EXPECT_THROW(TdbDBFDate::FromText("32.01.1980"), EDbfConvertError);

  // A two-digit year in the format still shows four digits, while an empty date is as wide as the
  // format text, eight blanks.
  TdbDBFDate::SetShortDateFormat("mm/dd/yy");
  EXPECT_EQ(TdbDBFDate::ToDisplay(2444240), "01/01/1980");
  EXPECT_EQ(TdbDBFDate::ToDisplay(0), std::string(8, ' '));
  EXPECT_EQ(TdbDBFDate::ParseDisplay("12/31/1999"), TdbDBFDate::FromYmd(1999, 12, 31));
  // Puts the shared format back for tests that run later in the same process.
  TdbDBFDate::SetShortDateFormat("dd.mm.yyyy");
}

}  // namespace
