// dbftool eval run as a process: the value of an expression on one record
// as JSON, and the error rule.

#include <gtest/gtest.h>

#include "tests/engine/dbf_table_fixture.h"
#include "tests/tools/dbftool/process.h"

namespace {

using dbf_layout::FieldSpec;

// Gives each test a two-record table: the first is complete, the second is marked deleted by '*'
// and has a blank birthday. Expressions run on the first record unless --recno names another.
class DbfToolEval : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<FieldSpec> fields = {{"NAME", 'C', 10}, {"PID", 'N', 5}, {"BIRTHDAY", 'D', 8}};
    path_ = WriteDbfTable(dir_.File("EMP.DBF"), dbf_layout::kVersionDb3, fields,
                          {DbfRecord(fields, {"\xC8\xE2\xE0\xED\xEE\xE2", "   17", "19800101"}),  // Иванов
                           DbfRecord(fields, {"Petrov", "    5", ""}, '*')});
  }

  // The expression must come first in extra, since it directly follows the table path on the
  // command line; options come after it.
  tool_test::Result Eval(std::vector<std::string> extra) {
    std::vector<std::string> args{"eval", path_};
    args.insert(args.end(), extra.begin(), extra.end());
    return tool_test::Run(args);
  }

  testsupport::TempFolder dir_;
  std::string path_;
};

TEST_F(DbfToolEval, PrintsTypeAndValue) {
  // Deleted records can be evaluated too: record 2 gives 5 * 2 = 10 although it carries the mark.
  // A date prints as its Julian day number, 2444240 for 1 January 1980. Text keeps the padding of
  // its field, so the name comes back ten characters wide.
  const struct {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"NAME"}, "{\"type\": \"Text\", \"value\": \"Иванов    \"}\n"},
      {{"UPPER(NAME) = 'ИВАНОВ'"}, "{\"type\": \"Boolean\", \"value\": true}\n"},
      {{"name = 'иванов'", "--ci"}, "{\"type\": \"Boolean\", \"value\": true}\n"},
      {{"NAME = 'Ив*'", "--no-partial"}, "{\"type\": \"Boolean\", \"value\": false}\n"},
      {{"PID * 2", "--recno", "2"}, "{\"type\": \"Number\", \"value\": 10}\n"},
      {{"DELETED()", "--recno", "2"}, "{\"type\": \"Boolean\", \"value\": true}\n"},
      {{"BIRTHDAY"}, "{\"type\": \"Date\", \"value\": 2444240}\n"},
      {{"BIRTHDAY", "--recno", "2"}, "{\"type\": \"Date\", \"value\": 0}\n"},
      // One past the last record: at the end, as the engine's GoRecord goes, on a blank record.
      {{"EOF()", "--recno", "3"}, "{\"type\": \"Boolean\", \"value\": true}\n"},
      {{"NAME", "--recno", "3"}, "{\"type\": \"Text\", \"value\": \"          \"}\n"},
      {{"CTOD('')"}, "{\"type\": \"Date\", \"value\": 1e+100}\n"},
      {{"DTOC(CTOD('01/02/2024'), 1)", "--date-format", "mm/dd/yyyy"},
       "{\"type\": \"Text\", \"value\": \"20240102\"}\n"},
  };
  for (const auto& c : cases) {
    // The expression is added to each failure text, as all cases share these lines.
    const tool_test::Result r = Eval(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0] << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0];
  }
}

TEST_F(DbfToolEval, ErrorsGoToStandardErrorWithExitOne) {
  // The expected text is a std::string because one message contains the table's path. Record 4 is
  // an error while 3 is not: with two records, 3 is the end position and 4 lies beyond it.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"PID = '5'"}, "The two sides of an operation do not match\n"},
      {{"NAME", "--recno", "4"}, "Record number 4 is not in table " + path_ + "\n"},
      {{"NAME ="}, "Syntax Error in expression \"NAME =\"\n"},
      {{"NOPE"}, "There is no function for NOPE\n"},
      // Texts of the table's code page come back in UTF-8.
      {{"NAME = 'Иванов' +"}, "Syntax Error in expression \"NAME = 'Иванов' +\"\n"},
      {{"CTOD('ёлка')"}, "'ёлка' is not a valid date\n"},
  };
  for (const auto& c : cases) {
    const tool_test::Result r = Eval(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    // Nothing may reach standard output on failure, so a caller cannot take part of a JSON line
    // for a value.
    EXPECT_EQ(r.out, "") << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
  }
}

}  // namespace
