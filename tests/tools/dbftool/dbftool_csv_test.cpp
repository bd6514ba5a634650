// dbftool list --csv: what a spreadsheet reads.
#include <gtest/gtest.h>

#include "framework/data/cp1251.h"
#include "tests/engine/dbf_dataset_fixture.h"
#include "tests/tools/dbftool/process.h"

namespace {

using dataset_test::MakeTable;
using dataset_test::TempFolder;

// Checks the CSV form of list by comparing the whole output byte for byte, since quoting, blanks
// and line ends are what matter here. SetUp stores values that need care in CSV, such as commas,
// quotes and a line break, and Csv runs the tool and demands success.
class DbfToolCsv : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeTable(table_,
              {{"NAME", 'C', 12}, {"SUM", 'N', 8, 2}, {"DAY", 'D', 8}, {"OK", 'L', 1}, {"NOTE", 'M', 10},
               {cp1251::FromUtf8("ГОРОД"), 'C', 8}},
              {{{cp1251::FromUtf8("Ли, \"Бо\""), "   12.50", "20240131", "T", "         0", cp1251::FromUtf8("Омск")}},
               {{"two\r\nlines", "   -0.50", "", "F", "         0", ""}},
               {{"gone", "1", "", "", "", ""}, true},
               {{"  blanks", "", "", "", "", "a,b"}}});
  }
  std::string Csv(std::vector<std::string> args) {
    args.insert(args.begin(), {"list", table_, "--csv"});
    const tool_test::Result r = tool_test::Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
  }

  TempFolder folder_;
  std::string table_ = folder_.File("t.dbf");
};

TEST_F(DbfToolCsv, AHeaderRowThenOneQuotedRowPerVisibleRecord) {
  // A value is quoted if it holds a comma, quote or line break; leading blanks alone do not cause
  // it. A blank date gives an empty cell, a blank number 0.
  EXPECT_EQ(Csv({}),
            "NAME,SUM,DAY,OK,ГОРОД\r\n"
            "\"Ли, \"\"Бо\"\"\",12.5,2024-01-31,true,Омск\r\n"
            "\"two\r\nlines\",-0.5,,false,\r\n"
            "  blanks,0,,false,\"a,b\"\r\n");
  EXPECT_EQ(Csv({"--filter", "OK"}), "NAME,SUM,DAY,OK,ГОРОД\r\n\"Ли, \"\"Бо\"\"\",12.5,2024-01-31,true,Омск\r\n");
  EXPECT_EQ(Csv({"--filter", "SUM > 100"}), "NAME,SUM,DAY,OK,ГОРОД\r\n");  // the header alone
}

TEST_F(DbfToolCsv, RawGivesEveryFieldsBytes) {
  const std::string out = Csv({"--raw", "--filter", "SUM < 0"});
  // The line-break text is ten bytes in a twelve-byte field, hence two blanks before the closing
  // quote. Raw mode also brings in the NOTE column.
  EXPECT_EQ(out,
            "NAME,SUM,DAY,OK,NOTE,ГОРОД\r\n"
            "\"two\r\nlines  \",   -0.50,        ,F,         0,        \r\n");
}

}  // namespace
