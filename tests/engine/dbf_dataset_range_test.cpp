// Stored numbers a field's type cannot hold: a damaged or foreign table may
// hold an exponent form or more digits than a 64-bit integer takes. Reading
// a number no 64-bit integer holds fails with the engine's message naming
// the field and its text, one outside a narrower type's range with the data
// layer's range message; the numbers the type holds, up to its limits, read
// as they stand.
#include <gtest/gtest.h>

#include "tests/engine/dbf_dataset_fixture.h"

namespace {

// The field's text, or the message of its failure.
std::string TextOrError(const data::Field& field) {
  try {
    return field.AsString();
  } catch (const std::exception& e) {
    return e.what();
  }
}

struct RangeCase {
  dbf_layout::FieldSpec column;
  std::string raw;       // the field's bytes
  const char* expected;  // AsString, or the message of the failure
};

TEST(DbfDataSetRange, NumbersOutsideTheFieldTypeAreReportedNotConverted) {
  const RangeCase cases[] = {
      {{"SMALL", 'N', 4}, "9e99", "numeric value too big in field SMALL - 9e99"},
      {{"SMALL", 'N', 4}, "4e4", "40000 is not a valid value for field 'SMALL'. The allowed range is -32768 to 32767"},
      {{"SMALL", 'N', 4}, "-999", "-999"},
      {{"SMALL", 'N', 5}, "32767", "32767"},
      {{"SMALL", 'N', 4}, "1e3", "1000"},
      {{"WHOLE", 'N', 9}, "3e9",
       "3000000000 is not a valid value for field 'WHOLE'. The allowed range is -2147483648 to 2147483647"},
      {{"WHOLE", 'N', 9}, "-99999999", "-99999999"},
      {{"LARGE", 'N', 20}, "22222222222222222222", "numeric value too big in field LARGE - 22222222222222222222"},
      {{"LARGE", 'N', 20}, "-1e300", "numeric value too big in field LARGE - -1e300"},
      {{"LARGE", 'N', 20}, "9100000000000000000", "9100000000000000000"},
      {{"STAMP", 'T', 20}, "22222222222222222222", "numeric value too big in field STAMP - 22222222222222222222"},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.column.name + " " + c.raw);
    dataset_test::TempFolder folder;
    dataset_test::MakeTable(folder.File("t.dbf"), {{"NAME", 'C', 4}, c.column}, {{{"ok", c.raw}}});
    auto ds = dataset_test::MakeDataSet(folder, "t.dbf");
    ds->Open();
    const data::Field& field = ds->FieldByName(c.column.name);
    EXPECT_EQ(TextOrError(field), c.expected);
    EXPECT_EQ(ds->FieldByName("NAME").AsString(), "ok") << "the record's other fields read as ever";
  }
}

}  // namespace
