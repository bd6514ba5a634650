// TDbfDataSet::StoredText: a String field's 1251 text viewed in the record,
// the same text GetValue reads, and nothing where the record holds no such
// text.
#include <gtest/gtest.h>

#include "framework/data/cp1251.h"
#include "tests/engine/dbf_dataset_fixture.h"

namespace {

using dataset_test::MakeDataSet;
using dataset_test::MakeTable;
using dataset_test::OpenAt;
using dataset_test::TempFolder;

TEST(DbfDatasetStoredText, IsTheTextGetValueReadsBeforeItBecomesUtf8) {
  const struct {
    std::string stored;  // the field's bytes
    std::string text;    // StoredText; empty for null
  } cases[] = {
      {"Kim", "Kim"},
      {cp1251::FromUtf8("  Ёж «№»"), cp1251::FromUtf8("  Ёж «№»")},  // leading blanks stay
      {std::string("ab\0cd", 5), "ab"},                              // up to a NUL
      {std::string("ab \0", 4), "ab"},                               // and without the blanks before it
      {"a\tb\x01", "a\tb\x01"},                                      // control characters stay
      {"", ""},
      {std::string("\0", 1), ""},
  };
  TempFolder folder;
  std::vector<dataset_test::Row> rows;
  for (const auto& c : cases) rows.push_back({{c.stored}});
  MakeTable(folder.File("t.dbf"), {{"NAME", 'C', 10}}, rows);
  auto ds = MakeDataSet(folder, "t.dbf");
  ds->Open();
  const data::Field& name = ds->FieldByName("NAME");
  std::size_t i = 0;
  for (ds->First(); !ds->Eof(); ds->Next(), ++i) {
    ASSERT_LT(i, std::size(cases));
    const auto text = ds->StoredText(name, ds->RecordImage());
    ASSERT_TRUE(text.has_value()) << i;
    EXPECT_EQ(*text, cases[i].text) << i;
    EXPECT_EQ(cp1251::ToUtf8(*text), name.AsString()) << i;
    EXPECT_EQ(text->empty(), name.IsNull()) << i;
  }
  EXPECT_EQ(i, std::size(cases));
}

TEST(DbfDatasetStoredText, FollowsTheRecordBeingEdited) {
  TempFolder folder;
  MakeTable(folder.File("t.dbf"), {{"NAME", 'C', 10}}, {{{"old"}}});
  auto ds = OpenAt(folder, "t.dbf", 1);
  ds->Edit();
  ds->FieldByName("NAME").SetAsString("Ли");
  EXPECT_EQ(ds->StoredText(ds->FieldByName("NAME"), ds->RecordImage()), cp1251::FromUtf8("Ли"));
  ds->Cancel();
  EXPECT_EQ(ds->StoredText(ds->FieldByName("NAME"), ds->RecordImage()), "old");
}

TEST(DbfDatasetStoredText, IsNothingWhereTheRecordHoldsNoSuchText) {
  TempFolder folder;
  MakeTable(folder.File("t.dbf"), {{"NAME", 'C', 10}, {"QTY", 'N', 4}, {"DAY", 'D', 8}}, {{{"Kim", "12", "20240131"}}});
  auto ds = MakeDataSet(folder, "t.dbf");
  ds->AddCalcField("CALC", data::FieldType::String, 10);
  ds->Open();
  ds->First();
  const std::string_view image = ds->RecordImage();
  for (const char* field : {"QTY", "DAY", "CALC"})
    EXPECT_FALSE(ds->StoredText(ds->FieldByName(field), image).has_value()) << field;

  // With OEM texts the record holds no 1251 text.
  ds->Close();
  ds->SetTranslateASCII(true);
  ds->Open();
  ds->First();
  EXPECT_FALSE(ds->StoredText(ds->FieldByName("NAME"), ds->RecordImage()).has_value());
}

}  // namespace
