// TDbfDataSet::StoredTextSpan: where a String field's 1251 text lies in the
// record image, the same text GetValue reads, and no span where the record
// holds no such text.
#include <gtest/gtest.h>

#include "framework/data/cp1251.h"
#include "tests/engine/dbf_dataset_fixture.h"

namespace {

using dataset_test::MakeDataSet;
using dataset_test::MakeTable;
using dataset_test::OpenAt;
using dataset_test::TempFolder;

TEST(DbfDatasetTextSpan, HoldsTheTextGetValueReadsBeforeItBecomesUtf8) {
  const struct {
    std::string stored;  // the field's bytes
    std::string text;    // the span's text; empty for null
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
  for (const auto& c : cases) rows.push_back({{"1", c.stored}});
  MakeTable(folder.File("t.dbf"), {{"QTY", 'N', 4}, {"NAME", 'C', 10}}, rows);
  auto ds = MakeDataSet(folder, "t.dbf");
  ds->Open();
  const data::Field& name = ds->FieldByName("NAME");
  const auto span = ds->StoredTextSpan(name);
  ASSERT_TRUE(span.has_value());
  EXPECT_EQ(span->offset, 5u);  // after the deletion byte and QTY
  EXPECT_EQ(span->width, 10u);
  std::size_t i = 0;
  for (ds->First(); !ds->Eof(); ds->Next(), ++i) {
    ASSERT_LT(i, std::size(cases));
    const std::string_view text = span->In(ds->RecordImage());
    EXPECT_EQ(text, cases[i].text) << i;
    EXPECT_EQ(cp1251::ToUtf8(text), name.AsString()) << i;
    EXPECT_EQ(text.empty(), name.IsNull()) << i;
  }
  EXPECT_EQ(i, std::size(cases));
  EXPECT_EQ(span->In(std::string_view("short")), "");  // an image too short for the field
}

TEST(DbfDatasetTextSpan, ReadsTheRecordBeingEdited) {
  TempFolder folder;
  MakeTable(folder.File("t.dbf"), {{"NAME", 'C', 10}}, {{{"old"}}});
  auto ds = OpenAt(folder, "t.dbf", 1);
  const auto span = ds->StoredTextSpan(ds->FieldByName("NAME"));
  ASSERT_TRUE(span.has_value());
  ds->Edit();
  ds->FieldByName("NAME").SetAsString("Ли");
  EXPECT_EQ(span->In(ds->RecordImage()), cp1251::FromUtf8("Ли"));
  ds->Cancel();
  EXPECT_EQ(span->In(ds->RecordImage()), "old");
}

TEST(DbfDatasetTextSpan, IsNoneWhereTheRecordHoldsNoSuchText) {
  TempFolder folder;
  MakeTable(folder.File("t.dbf"), {{"NAME", 'C', 10}, {"QTY", 'N', 4}, {"DAY", 'D', 8}}, {{{"Kim", "12", "20240131"}}});
  auto ds = MakeDataSet(folder, "t.dbf");
  ds->AddCalcField("CALC", data::FieldType::String, 10);
  ds->Open();
  for (const char* field : {"QTY", "DAY", "CALC"})
    EXPECT_FALSE(ds->StoredTextSpan(ds->FieldByName(field)).has_value()) << field;

  // With OEM texts the record holds no 1251 text.
  ds->Close();
  ds->SetTranslateASCII(true);
  ds->Open();
  EXPECT_FALSE(ds->StoredTextSpan(ds->FieldByName("NAME")).has_value());
}

}  // namespace
