// Field definitions and the value rules of the table dataset.
#include "engine/dbf_dataset.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/data/cp1251.h"
#include "tests/engine/dbf_dataset_fixture.h"

namespace {

using data::FieldType;
using dataset_test::MakeDataSet;
using dataset_test::MakeTable;
using dataset_test::RawField;
using dataset_test::Row;
using dataset_test::TempFolder;

// Checks how a dataset turns columns into typed fields and stored bytes into values, and back
// again. Tables are written as raw bytes and read through the fields; for writes, an edit is
// posted and the stored bytes are read back through the file layer, apart from the dataset. Along
// the way texts pass between UTF-8 outside and the 1251 or OEM page in the file. Each row of this
// table pairs a column and the setting for large integers with the field expected from them, or
// with none.
struct TypeCase {
  dbf_layout::FieldSpec column;
  TdbIntFields largeAs;
  bool offered;
  FieldType type;
  int size;
};

TEST(DbfDataSetFields, DefinitionsFollowTypeWidthAndDecimals) {
  // Whole numbers take the narrowest type that is sure to hold their width: four digits fit 16
  // bits, but five reach 99999, past 32767; nine digits fit 32 bits, but ten may not. The setting
  // for large integers matters only from there on, and decimals make the field a Float.
  const std::vector<TypeCase> cases = {
      {{"NAME", 'C', 26}, TdbIntFields::asLargeInt, true, FieldType::String, 26},
      {{"BIRTHDAY", 'D', 8}, TdbIntFields::asLargeInt, true, FieldType::Date, 0},
      {{"N4", 'N', 4}, TdbIntFields::asLargeInt, true, FieldType::SmallInt, 0},
      {{"N5", 'N', 5}, TdbIntFields::asLargeInt, true, FieldType::Integer, 0},
      {{"N9", 'N', 9}, TdbIntFields::asLargeInt, true, FieldType::Integer, 0},
      {{"N10", 'N', 10}, TdbIntFields::asLargeInt, true, FieldType::LargeInt, 0},
      {{"N10", 'N', 10}, TdbIntFields::asInteger, true, FieldType::Integer, 0},
      {{"N10", 'N', 10}, TdbIntFields::asFloat, true, FieldType::Float, 0},
      {{"N10_2", 'N', 10, 2}, TdbIntFields::asLargeInt, true, FieldType::Float, 0},
      {{"F3", 'F', 3}, TdbIntFields::asLargeInt, true, FieldType::SmallInt, 0},
      {{"FLAG", 'L', 1}, TdbIntFields::asLargeInt, true, FieldType::Boolean, 0},
      {{"NOTE", 'M', 10}, TdbIntFields::asLargeInt, false, FieldType::String, 0},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.column.name + " " + std::string(1, c.column.type));
    TempFolder folder;
    // The extra first column leaves the table one usable field even when the column under test is
    // not offered, as with the memo.
    MakeTable(folder.File("t.dbf"), {{"FIRST", 'C', 1}, c.column});
    auto ds = MakeDataSet(folder, "t.dbf");
    ds->SetLargeIntegerAs(c.largeAs);
    ds->Open();
    ASSERT_EQ(ds->FieldCount(), c.offered ? 2 : 1);
    if (!c.offered) continue;
    const data::Field& f = ds->FieldByName(c.column.name);
    EXPECT_EQ(f.DataType(), c.type);
    EXPECT_EQ(f.Size(), c.size);
  }
}

TEST(DbfDataSetFields, DefinitionsAreReadFromAClosedTable) {
  TempFolder folder;
  MakeTable(folder.File("t.dbf"), {{"A", 'C', 3}, {"B", 'N', 6}});
  auto ds = MakeDataSet(folder, "t");
  // Reads the definitions from the file without leaving the dataset open. The table name has no
  // extension here and is still found.
  ds->UpdateFieldDefs();
  EXPECT_FALSE(ds->Active());
  ASSERT_EQ(ds->GetFieldDefs().Count(), 2);
  EXPECT_EQ(ds->GetFieldDefs()[1].type, FieldType::Integer);
}

// Four records: one blank, then three with ordinary, odd and invalid texts. path_ is initialized
// from folder_, so folder_ must stay declared before it.
class DbfDataSetValues : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeTable(path_, {{"NAME", 'C', 6}, {"QTY", 'N', 4}, {"SUM", 'N', 10, 2}, {"DAY", 'D', 8}, {"OK", 'L', 1}},
              {{{"", "", "", "", ""}},
               {{"Abc", "2.5", "12.50", "00000000", "y"}},
               {{"x", "3.5", "-1.25", "20240231", "?"}},
               {{"y", "-2.5", "0", "20240229", "J"}}});
    ds_ = MakeDataSet(folder_, "t.dbf");
    ds_->Open();
  }
  data::Field& F(const char* name) { return ds_->FieldByName(name); }

  TempFolder folder_;
  std::string path_ = folder_.File("t.dbf");
  std::unique_ptr<TDbfDataSet> ds_;
};

TEST_F(DbfDataSetValues, BlankRecordReadsNullTextsAndDatesButZeroNumbers) {
  // Opening leaves the dataset on record 1, the blank one. Numbers and logicals have no null form
  // when read, so blanks give 0 and false there.
  EXPECT_TRUE(F("NAME").IsNull());
  EXPECT_TRUE(F("DAY").IsNull());
  EXPECT_FALSE(F("QTY").IsNull());
  EXPECT_EQ(F("QTY").AsInteger(), 0);
  EXPECT_FALSE(F("SUM").IsNull());
  EXPECT_EQ(F("SUM").AsFloat(), 0.0);
  EXPECT_FALSE(F("OK").IsNull());
  EXPECT_FALSE(F("OK").AsBoolean());
}

TEST_F(DbfDataSetValues, StoredTextsReadByTheirType) {
  struct Expect {
    std::int64_t qty;  // whole numbers round to nearest, ties to even
    double sum;
    bool dayNull;
    bool ok;
  };
  // 2.5 and -2.5 go to the even neighbours 2 and -2, and 3.5 to 4. The all-zero date and 31
  // February read null. "y" and "J" both count as true, "?" as false.
  const std::vector<Expect> expected = {{2, 12.5, true, true}, {4, -1.25, true, false}, {-2, 0, false, true}};
  // Record 1 is the blank one; each pass moves on before reading, so the expectations belong to
  // records 2 to 4.
  ds_->First();
  for (const Expect& e : expected) {
    ds_->Next();
    SCOPED_TRACE(ds_->RecNo());
    EXPECT_EQ(F("QTY").GetValue(), data::Value(e.qty));
    EXPECT_DOUBLE_EQ(F("SUM").AsFloat(), e.sum);
    EXPECT_EQ(F("DAY").IsNull(), e.dayNull);
    EXPECT_EQ(F("OK").AsBoolean(), e.ok);
  }
  // The loop ended without a further move, so this still reads record 4.
  EXPECT_EQ(F("DAY").AsDate(), *data::Date::FromYmd(2024, 2, 29));
  EXPECT_EQ(F("NAME").AsString(), "y");
}

TEST_F(DbfDataSetValues, WritingNullStoresTheBlankForms) {
  ds_->SetRecNo(2);
  ds_->Edit();
  for (const char* name : {"NAME", "QTY", "SUM", "DAY", "OK"}) F(name).Clear();
  ds_->Post();
  EXPECT_EQ(RawField(path_, 2, 1), "      ");
  // Null is stored as zero in a number, right-aligned to the width and with the column's decimals,
  // and as "F" in a logical. Read again, these give 0 and false, so the null itself survives only
  // in the text and the date.
  EXPECT_EQ(RawField(path_, 2, 2), "   0");
  EXPECT_EQ(RawField(path_, 2, 3), "      0.00");
  EXPECT_EQ(RawField(path_, 2, 4), "        ");
  EXPECT_EQ(RawField(path_, 2, 5), "F");
  EXPECT_TRUE(F("NAME").IsNull());
}

TEST_F(DbfDataSetValues, TextsCrossAsUtf8AndAreStoredIn1251CutToTheWidth) {
  ds_->Edit();
  F("NAME").SetAsString("Иванов-Петров");
  F("DAY").SetAsDate(*data::Date::FromYmd(1985, 7, 1));
  ds_->Post();
  // The text is converted before it is cut: six Cyrillic letters take six bytes in 1251 and fill
  // the field, while in UTF-8 six bytes would hold only three.
  EXPECT_EQ(RawField(path_, 1, 1), cp1251::FromUtf8("Иванов"));
  EXPECT_EQ(RawField(path_, 1, 4), "19850701");
  EXPECT_EQ(F("NAME").AsString(), "Иванов");
}

// A text field reads up to its first NUL without the blanks before it;
// leading blanks stay; blanks only, or nothing before the NUL, read null.
TEST(DbfDataSetTexts, StoredTextsEndAtANulAndLoseTrailingBlanks) {
  // Texts with a NUL inside are built with an explicit length, because a plain literal would end
  // at the NUL. Blanks between other characters stay, however long the run.
  struct Case {
    std::string raw;   // the field's bytes (1251)
    const char* text;  // AsString; nullptr when null
  } cases[] = {
      {"Abc", "Abc"},
      {"  lead", "  lead"},
      {std::string(40, ' '), nullptr},
      {std::string("Ab\0cd", 5), "Ab"},
      {std::string("Ab  \0  xy", 10), "Ab"},
      {std::string("\0abc", 4), nullptr},
      {std::string(31, 'x') + "y", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy"},
      {std::string(8, 'x') + std::string(16, ' ') + "z", "xxxxxxxx                z"},
      {"\xC8\xE2\xE0\xED \xA8", "Иван Ё"},
  };
  std::vector<Row> rows;
  for (const Case& c : cases) rows.push_back({{c.raw}});
  TempFolder folder;
  MakeTable(folder.File("t.dbf"), {{"NAME", 'C', 40}}, rows);
  auto ds = MakeDataSet(folder, "t.dbf");
  ds->Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(ds->RecNo());
    data::Field& name = ds->FieldByName("NAME");
    EXPECT_EQ(name.IsNull(), c.text == nullptr);
    EXPECT_EQ(name.AsString(), c.text ? c.text : "");
    EXPECT_EQ(name.GetValue(), c.text ? data::Value(c.text) : data::Value());
    // The pass after the last record moves nowhere but sets Eof, which shows that there were as
    // many records as cases.
    ds->Next();
  }
  EXPECT_TRUE(ds->Eof());
}

TEST_F(DbfDataSetValues, ANumberTooWideFailsAndKeepsTheField) {
  ds_->SetRecNo(2);
  ds_->Edit();
  // With its two decimals the number needs 12 characters and the column has 10. It is refused
  // rather than cut, since a cut number would be a different one.
  EXPECT_EQ(dataset_test::ErrorOf([&] { F("SUM").SetAsFloat(123456789.0); }),
            "numeric value too big in field SUM - 123456789.00");
  // The edit buffer was not touched by the failed write, and the dataset is still in Edit, hence
  // the Cancel.
  EXPECT_DOUBLE_EQ(F("SUM").AsFloat(), 12.5);
  ds_->Cancel();
}

TEST(DbfDataSetTranslate, OemTablesStoreOemBytesAndReadBackTheSameText) {
  TempFolder folder;
  MakeTable(folder.File("t.dbf"), {{"NAME", 'C', 8}});
  auto ds = MakeDataSet(folder, "t.dbf");
  ds->SetTranslateASCII(true);
  ds->Open();
  ds->Append();
  ds->FieldByName("NAME").SetAsString("Ёжик №5");
  ds->Post();
  // The OEM page holds Ё at 0xF0, ж at 0xA6, и at 0xA8, к at 0xAA, № at 0xFC.
  EXPECT_EQ(RawField(folder.File("t.dbf"), 1, 1),
            "\xF0\xA6\xA8\xAA \xFC"
            "5 ");
  EXPECT_EQ(ds->FieldByName("NAME").AsString(), "Ёжик №5");
  // The filter text is given in UTF-8 and must still match the OEM bytes in the record.
  ds->SetFilter("NAME = 'Ёжик №5'");
  ds->SetFiltered(true);
  EXPECT_EQ(ds->RecordCount(), 1);
}

TEST(DbfDataSetTranslate, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  TDbfDataSet ds;
  // Translates to the OEM page and back. If two bytes became the same one on the way, at least one
  // of them could not be restored, so equality shows that none are merged.
  EXPECT_EQ(ds.Translate(ds.Translate(all, true), false), all);
  EXPECT_EQ(ds.Translate("Abc", true), "Abc");
  ds.SetTranslateASCII(false);
  // With translation switched off the bytes pass through unchanged, even those outside ASCII.
  EXPECT_EQ(ds.Translate("\xC0", true), "\xC0");
}

TEST(DbfDataSetBinaryFields, DateTimeCurrencyAndIntegerRoundTrip) {
  TempFolder folder;
  const std::string path = folder.File("v.dbf");
  {
    // Binary mode keeps the image's bytes as they are, and the enclosing block closes the file
    // before the dataset opens it.
    std::ofstream out(path, std::ios::binary);
    out << dbf_layout::BuildTableImage(dbf_layout::kVersionVfp, {{"WHEN", 'T', 8}, {"PRICE", 'Y', 8}, {"N", 'I', 4}});
  }
  auto ds = MakeDataSet(folder, "v.dbf");
  ds->Open();
  EXPECT_EQ(ds->FieldByName("WHEN").DataType(), FieldType::DateTime);
  EXPECT_EQ(ds->FieldByName("PRICE").DataType(), FieldType::Currency);
  EXPECT_EQ(ds->FieldByName("N").DataType(), FieldType::Integer);
  ds->Append();
  // A new record's binary fields are all zero bytes, which a date and time reads as null.
  EXPECT_TRUE(ds->FieldByName("WHEN").IsNull());  // all zero
  const data::DateTime when(*data::Date::FromYmd(2024, 3, 1), 45'296'789);
  ds->FieldByName("WHEN").SetAsDateTime(when);
  ds->FieldByName("PRICE").SetAsCurrency(12.3456);
  // Below -32768, so the value comes back right only if more than 16 bits are stored and the sign
  // is kept.
  ds->FieldByName("N").SetAsInteger(-40000);
  ds->Post();
  // Reopening makes the values below come from the file instead of the record buffer.
  ds->Close();
  ds->Open();
  EXPECT_EQ(ds->FieldByName("WHEN").AsDateTime(), when);
  EXPECT_DOUBLE_EQ(ds->FieldByName("PRICE").AsCurrency(), 12.3456);
  EXPECT_EQ(ds->FieldByName("N").AsInteger(), -40000);
}

}  // namespace
