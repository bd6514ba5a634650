// Runs the generator into a fresh folder once and checks every table file it
// wrote against the catalogue, and the dictionary codes the program relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "engine/dbf_layout.h"
#include "engine/dbf_table.h"
#include "framework/data/cp1251.h"
#include "tests/support/child_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

int RunGenerator(const std::vector<std::string>& args) { return testsupport::RunProgram(GEN_TABLES_EXE, args).status; }

// The generator runs once for the whole suite and the tests only read its folder. A test that
// changed a file there would affect the ones after it.
class ProgramTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<testsupport::TempFolder>("gen_tables_test_");
    dir_ = folder_->Path();
    ASSERT_EQ(RunGenerator({dir_.string()}), 0);
  }
  // Lets go of the folder when the suite ends instead of leaving it to the destruction of statics
  // at program exit.
  static void TearDownTestSuite() { folder_.reset(); }

  // Every record of a table as {column → text (UTF-8, trailing blanks cut)}.
  static std::vector<std::map<std::string, std::string>> Records(const std::string& file) {
    DBF_dBaseFld t((dir_ / file).string(), /*shared=*/true, /*writable=*/false);
    std::vector<std::map<std::string, std::string>> out;
    for (t.GoRecord(kGoFirst); !t.IsEOF(); t.GoRecord(kGoNext)) {
      std::map<std::string, std::string> rec;
      for (int n = 1; n <= t.FieldCount(); ++n) {
        std::string v = t.GetRaw(n);
        // For a value of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole text is erased.
        v.erase(v.find_last_not_of(' ') + 1);
        // Leading blanks go as well, so a number padded on the left compares as plain digits: "
        // 66" becomes "66".
        v.erase(0, v.find_first_not_of(' ') == std::string::npos ? v.size() : v.find_first_not_of(' '));
        rec[t.FieldName(n)] = cp1251::ToUtf8(v);
      }
      out.push_back(std::move(rec));
    }
    return out;
  }

  // The value of column `result` in the first record whose `key` is `value`.
  static std::string Lookup(const std::string& file, const std::string& key, const std::string& value,
                            const std::string& result) {
    // Reads the whole table on each call. A column name the table lacks makes at() throw, so a
    // misspelled name fails the test instead of passing as an empty value.
    for (const auto& rec : Records(file))
      if (rec.at(key) == value) return rec.at(result);
    // A visible marker rather than an empty string, so a missing record shows up in the failure
    // message and cannot be mistaken for an empty column.
    return "<not found>";
  }

  static inline std::unique_ptr<testsupport::TempFolder> folder_;
  static inline fs::path dir_;
};

// File names are compared as sets, so both a missing file and an extra one fail. Columns are
// compared by position, which makes their order part of the check.
TEST_F(ProgramTables, EveryFileHasExactlyItsCatalogueColumns) {
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(dir_)) written.insert(entry.path().filename().string());
  std::set<std::string> expected;
  for (const auto& schema : tables::AllTables()) expected.insert(schema.file);
  EXPECT_EQ(written, expected);

  for (const auto& schema : tables::AllTables()) {
    SCOPED_TRACE(schema.file);
    DBF_dBaseFld t((dir_ / schema.file).string(), /*shared=*/true, /*writable=*/false);
    EXPECT_EQ(t.Version(), dbf_layout::kVersionDb3);
    EXPECT_EQ(t.HeaderImage()[dbf_layout::kOffCodePage], dbf_layout::kCodePage1251);
    // Has to stop the test on a mismatch: the loop below indexes schema.columns by the table's own
    // field count and could run past its end.
    ASSERT_EQ(t.FieldCount(), static_cast<int>(schema.columns.size()));
    for (int n = 1; n <= t.FieldCount(); ++n) {
      // Table fields are numbered from 1, the catalogue's columns from 0.
      const tables::Column& c = schema.columns[n - 1];
      EXPECT_EQ(t.FieldName(n), c.name);
      EXPECT_EQ(t.FieldType(n), c.DbfType()) << c.name;
      EXPECT_EQ(t.FieldWidth(n), c.width) << c.name;
      EXPECT_EQ(t.FieldDecimals(n), c.decimals) << c.name;
    }
  }
}

// Looks only at the catalogue, not at the generated files. Up to four digits, at most 9999, fit 16
// bits, and up to nine, at most 999999999, fit 32. A column whose width leaves the range of its
// kind fails here.
TEST_F(ProgramTables, NumericWidthsYieldTheirKinds) {
  for (const auto& schema : tables::AllTables())
    for (const auto& c : schema.columns) {
      SCOPED_TRACE(schema.file + " " + c.name);
      switch (c.kind) {
        case tables::Kind::SmallInt: EXPECT_TRUE(c.width >= 1 && c.width <= 4 && c.decimals == 0); break;
        case tables::Kind::Integer: EXPECT_TRUE(c.width >= 5 && c.width <= 9 && c.decimals == 0); break;
        case tables::Kind::Float: EXPECT_GE(c.decimals, 1); break;
        case tables::Kind::Date: EXPECT_EQ(c.width, 8); break;
        case tables::Kind::Text: EXPECT_GE(c.width, 1); break;
      }
    }
}

TEST_F(ProgramTables, RegisterAndDirectoryTablesAreEmpty) {
  for (const char* file :
       {"ps_options.dbf", "ps_database.dbf", "head_temp.dbf", "database_temp.dbf", "vd_head.dbf", "vd_database.dbf"}) {
    DBF_dBaseFld t((dir_ / file).string(), true, false);
    EXPECT_EQ(t.RecordCount(), 0) << file;
  }
  // The earlier register files lack the working files' extra columns.
  EXPECT_EQ(DBF_dBaseFld((dir_ / "vd_head.dbf").string(), true, false).FindField("KVD"), 0);
  // FindField answers 0 for a column the table does not have; real fields count from 1.
  EXPECT_EQ(DBF_dBaseFld((dir_ / "vd_database.dbf").string(), true, false).FindField("VZS"), 0);
  // The opposite check on the working files: without it, a FindField that answered 0 for every
  // name would satisfy the two checks above.
  EXPECT_NE(DBF_dBaseFld((dir_ / "head_temp.dbf").string(), true, false).FindField("KVD"), 0);
  EXPECT_NE(DBF_dBaseFld((dir_ / "database_temp.dbf").string(), true, false).FindField("VZS"), 0);
}

// The one-letter keys are Cyrillic, so their Latin look-alikes would not match. Numeric codes are
// compared as trimmed text, which is why 643 and 66 are given as strings.
TEST_F(ProgramTables, DictionariesHoldTheCodesTheProgramRelyOn) {
  EXPECT_EQ(Lookup("dict_typedoc.dbf", "CVALUE", "Р", "CNAME"), "Паспорт гражданина Российской Федерации");
  EXPECT_EQ(Lookup("dict_typedoc.dbf", "CVALUE", "Н", "CNAME"), "Вид на жительство в Российской Федерации");
  EXPECT_EQ(Lookup("dict_country.dbf", "ICODE", "643", "CNAME"), "Российская Федерация");
  EXPECT_EQ(Lookup("dict_country.dbf", "ICODE", "643", "CA3"), "RUS");
  EXPECT_EQ(Lookup("dict_region.dbf", "RGN_ID", "66", "RGN_NAME"), "Свердловская область");
  EXPECT_EQ(Lookup("dict_resident.dbf", "CVALUE", "Р", "CNAME"), "Резидент");
  EXPECT_EQ(Lookup("dict_resident.dbf", "CVALUE", "Н", "CNAME"), "Нерезидент");
  EXPECT_EQ(Records("dict_sex.dbf").size(), 2u);
}

TEST_F(ProgramTables, DictionaryKeysAreUniqueAndTextsFitTheirCode) {
  const struct {
    const char* file;
    const char* key;
  } keyed[] = {{"dict_sex.dbf", "ID"},        {"dict_typedoc.dbf", "CVALUE"},   {"dict_country.dbf", "ICODE"},
               {"dict_region.dbf", "RGN_ID"}, {"dict_typeplace.dbf", "CVALUE"}, {"dict_typestreet.dbf", "CVALUE"},
               {"dict_resident.dbf", "ID"}};
  for (const auto& k : keyed) {
    std::set<std::string> keys;
    const auto records = Records(k.file);
    // An empty table would pass the loop below without a single comparison, so it is ruled out
    // first.
    EXPECT_FALSE(records.empty()) << k.file;
    for (const auto& rec : records) {
      // insert() reports false in second when the key is already in the set, so the message names
      // the repeated key.
      EXPECT_TRUE(keys.insert(rec.at(k.key)).second) << k.file << ": " << rec.at(k.key) << " twice";
      // A question mark in any column is taken as the trace of a character that the table's code
      // page could not hold.
      for (const auto& [column, text] : rec)
        EXPECT_EQ(text.find('?'), std::string::npos) << k.file << " " << column << ": " << text;
    }
  }
  // A lower bound, not an exact count, so the country list may grow without touching the test.
  EXPECT_GE(Records("dict_country.dbf").size(), 240u) << "every country of the list";
  EXPECT_EQ(Lookup("dict_country.dbf", "ICODE", "792", "CNAME"), "Турция");
}

// Stands outside the fixture because it needs no generated tables, only a folder to name as the
// output. Both calls must end with exactly 1, so a crash or another failure status does not count
// as the expected refusal.
TEST(GenTables, MissingCountryListFailsWithStatus1) {
  const testsupport::TempFolder folder("gen_tables_fail_");
  EXPECT_EQ(RunGenerator({folder.Path("out").string(), "--countries", "/nonexistent/list.json"}), 1);
  EXPECT_EQ(RunGenerator({}), 1) << "no output folder";
}

}  // namespace
