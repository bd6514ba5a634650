// The dataset's text assignment at the edge of the table's code page, and
// the names of tables that cannot exist.
#include <gtest/gtest.h>

#include "framework/data/cp1251.h"
#include "framework/data/errors.h"
#include "tests/engine/dbf_dataset_fixture.h"

namespace {

using dataset_test::ErrorOf;
using dataset_test::MakeDataSet;
using dataset_test::MakeTable;
using dataset_test::RawField;
using dataset_test::TempFolder;

TEST(DbfDatasetText, ATextThePageCannotHoldIsRefusedNamingTheField) {
  TempFolder folder;
  MakeTable(folder.File("t.dbf"), {{"NAME", 'C', 10}, {cp1251::FromUtf8("ИМЯ"), 'C', 10}}, {{{"Kim", cp1251::FromUtf8("Ли")}}});
  auto ds = MakeDataSet(folder, "t.dbf");
  ds->Open();
  ds->Edit();
  const struct {
    const char* field;
    std::string text;
  } refused[] = {
      {"NAME", "\xF0\x9F\x98\x80"},       // an emoji
      {"NAME", "Ли\xE2\x80\x8B"},         // a zero-width space after letters the page has
      {"NAME", "\xC8\xE2"},               // 1251 bytes given as if they were UTF-8
      {"ИМЯ", "日本"},
  };
  for (const auto& r : refused) {
    data::Field& f = ds->FieldByName(cp1251::FromUtf8(r.field));
    EXPECT_EQ(ErrorOf([&] { f.SetAsString(r.text); }),
              std::string("Field '") + r.field +
                  "' cannot hold the text: it is not UTF-8 or has characters outside code page 1251");
  }
  ds->FieldByName("NAME").SetAsString("«Ёж» №1—€");  // every character in the page
  ds->Post();
  EXPECT_EQ(RawField(folder.File("t.dbf"), 1, 1), cp1251::FromUtf8("«Ёж» №1—€ "));
  EXPECT_EQ(RawField(folder.File("t.dbf"), 1, 2), cp1251::FromUtf8("Ли") + std::string(8, ' '));
}

TEST(DbfDatasetText, ANameNoFileCanHaveIsAMissingFile) {
  TempFolder folder;
  const std::string name = std::string(5000, 'a') + ".dbf";
  auto ds = MakeDataSet(folder, name);
  EXPECT_EQ(ErrorOf([&] { ds->Open(); }), "Cannot find file " + folder.File(name));
  auto noExtension = MakeDataSet(folder, std::string(5000, 'b'));
  EXPECT_EQ(ErrorOf([&] { noExtension->Open(); }), "Cannot find file " + folder.File(std::string(5000, 'b') + ".DBF"));
}

}  // namespace
