// dbftool's subcommands run as a process: their output, exit status and
// error texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/data/cp1251.h"
#include "tests/engine/dbf_dataset_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/tools/dbftool/process.h"

namespace {

using dataset_test::MakeTable;
using dataset_test::RawField;
using dataset_test::TempFolder;
using tool_test::Result;

// Gives each test a table of its own whose four records cover the cases: 1 is filled in, 2 is
// blank in every field, 3 is marked deleted, 4 has negative numbers. The record numbers, counts
// and JSON lines expected below all follow from this data, so a change to a record has to be
// carried through the tests.
class DbfTool : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeTable(table_,
              {{"NAME", 'C', 10},
               {"QTY", 'N', 4},
               {"SUM", 'N', 10, 2},
               {"DAY", 'D', 8},
               {"OK", 'L', 1},
               {"BIG", 'N', 12},
               {"NOTE", 'M', 10}},
              {{{cp1251::FromUtf8("Иванов"), "3", "12.50", "19800229", "T", "1234567890", "0"}},
               {{"", "", "", "", "", "", ""}},
               {{"Petrov", "7", "1", "20000101", "F", "1", "0"}, true},
               {{"Sidorov", "-2", "-0.5", "20011231", "y", "12", "0"}}});
  }
  Result Tool(std::vector<std::string> args, const std::string& input = {}) {
    // The table path goes in right after the subcommand, so {"list", "--raw"} runs as list, path,
    // --raw. The list must hold at least the subcommand, or begin() + 1 would lie past its end.
    args.insert(args.begin() + 1, table_);
    return tool_test::Run(args, input);
  }
  // Expects success and returns standard output.
  std::string Out(const std::vector<std::string>& args, const std::string& input = {}) {
    const Result r = Tool(args, input);
    EXPECT_EQ(r.status, 0) << r.err;
    // Success also means a silent standard error, so a stray warning fails the test.
    EXPECT_EQ(r.err, "");
    return r.out;
  }
  // Expects failure and returns standard error.
  std::string Err(const std::vector<std::string>& args, int status = 1) {
    // Checks that standard output stays empty, so a failing command cannot leave half a result for
    // a caller to read. Exit status 2 is passed in by the tests where a search finds nothing.
    const Result r = Tool(args);
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.out, "");
    return r.err;
  }

  // Must stay declared before table_, whose initializer calls folder_.File(); members are built in
  // declaration order.
  TempFolder folder_;
  std::string table_ = folder_.File("t.dbf");
};

// The typed form of record 1: padding is dropped, the date is written with dashes, and the memo
// field NOTE does not appear.
const std::string kLine1 =
    R"({"recno": 1, "deleted": false, "values": {"NAME": "Иванов", "QTY": 3, "SUM": 12.5, "DAY": "1980-02-29", "OK": true, "BIG": 1234567890}})";
// Blank fields do not all print alike: text and dates become null, numbers 0 and the logical field
// false.
const std::string kLine2 =
    R"({"recno": 2, "deleted": false, "values": {"NAME": null, "QTY": 0, "SUM": 0, "DAY": null, "OK": false, "BIG": 0}})";
// Record 4 stores "y" in its logical field, which reads as true just as "T" does.
const std::string kLine4 =
    R"({"recno": 4, "deleted": false, "values": {"NAME": "Sidorov", "QTY": -2, "SUM": -0.5, "DAY": "2001-12-31", "OK": true, "BIG": 12}})";

TEST_F(DbfTool, ListPrintsTypedValuesOfTheVisibleRecords) {
  EXPECT_EQ(Out({"list"}), kLine1 + "\n" + kLine2 + "\n" + kLine4 + "\n");
  // Only the start of the deleted record's line is compared, enough to show that it is listed and
  // flagged.
  const std::string withDeleted = Out({"list", "--use-deleted"});
  EXPECT_NE(withDeleted.find(R"({"recno": 3, "deleted": true, "values": {"NAME": "Petrov")"), std::string::npos);
  // The filter picks record 4 by its quantity of -2 and record 1 by its name.
  EXPECT_EQ(Out({"list", "--filter", "QTY < 0 .or. NAME = 'Иванов'"}), kLine1 + "\n" + kLine4 + "\n");
  EXPECT_EQ(Out({"list", "--filter", "NAME = 'sid*'", "--ci"}), kLine4 + "\n");
  // With --no-partial the star loses its wildcard meaning and no name equals the literal text, so
  // the list is empty yet the command succeeds.
  EXPECT_EQ(Out({"list", "--filter", "NAME = 'Sid*'", "--no-partial"}), "");
}

TEST_F(DbfTool, ListRawPrintsEveryFieldsBytes) {
  // Raw values keep the full field width: text is padded on the right, numbers on the left, and
  // the memo field shows up as its stored ten characters.
  const std::string out = Out({"list", "--raw", "--filter", "QTY = 3"});
  EXPECT_EQ(out,
            R"({"recno": 1, "deleted": false, "values": {"NAME": "Иванов    ", "QTY": "   3", "SUM": "     12.50", )"
            R"("DAY": "19800229", "OK": "T", "BIG": "  1234567890", "NOTE": "         0"}})"
            "\n");
}

TEST_F(DbfTool, CountIsExactUnlessInexact) {
  EXPECT_EQ(Out({"count"}), "3\n");
  EXPECT_EQ(Out({"count", "--use-deleted"}), "4\n");
  // Only record 1, with quantity 3, counts: record 3 has 7 but is deleted, record 2 is blank and
  // record 4 is negative.
  EXPECT_EQ(Out({"count", "--filter", "QTY > 0"}), "1\n");
  // The inexact count is the table's total of records, so it ignores both the filter and the
  // deletion mark: 4 instead of 1.
  EXPECT_EQ(Out({"count", "--filter", "QTY > 0", "--inexact"}), "4\n");
}

TEST_F(DbfTool, LocatePrintsTheRecordNumberOrExitsTwo) {
  EXPECT_EQ(Out({"locate", "NAME", "Sidorov"}), "4\n");
  // Field names are joined by semicolons and the values follow in the same order. Here "иван"
  // finds "Иванов" because NAME comes last and case is ignored.
  EXPECT_EQ(Out({"locate", "QTY;NAME", "3", "иван", "--partial", "--ci"}), "1\n");
  EXPECT_EQ(Err({"locate", "NAME;QTY", "иван", "3", "--partial", "--ci"}, 2),
            "not found\n");  // only the last is a prefix
  // The same day is found in year-first and day-first form without an option; the month-first form
  // is tried together with --date-format.
  EXPECT_EQ(Out({"locate", "DAY", "2001-12-31"}), "4\n");
  EXPECT_EQ(Out({"locate", "DAY", "31.12.2001"}), "4\n");
  EXPECT_EQ(Out({"locate", "DAY", "12/31/2001", "--date-format", "mm/dd/yyyy"}), "4\n");
  EXPECT_EQ(Err({"locate", "NAME", "Petrov"}, 2), "not found\n");  // deleted
  EXPECT_EQ(Err({"locate", "NAME", "Sid"}, 2), "not found\n");     // not partial
  // Two fields with one value is a faulty request, which exits with 1; status 2 is kept for a
  // search that ran and found nothing.
  EXPECT_EQ(Err({"locate", "NAME;QTY", "Sidorov"}), "Number of key values does not match number of key fields\n");
}

TEST_F(DbfTool, AppendAndEditWriteThroughTheFields) {
  EXPECT_EQ(Out({"append", "NAME=Ёлкин Пётр", "QTY=12", "SUM=1.005", "DAY=2024-02-29", "OK=T"}), "5\n");
  // RawField counts fields from 1, so 1 is NAME and 3 is SUM. The name is exactly ten characters
  // and fills its field without padding.
  EXPECT_EQ(RawField(table_, 5, 1), cp1251::FromUtf8("Ёлкин Пётр"));
  // The double nearest to 1.005 lies slightly below it, so rounding to two decimals gives 1.00 and
  // not 1.01.
  EXPECT_EQ(RawField(table_, 5, 3), "      1.00");
  // An empty value clears a field. SUM and OK are not named here and must keep what the append
  // gave them, as the next check shows.
  EXPECT_EQ(Out({"edit", "5", "NAME=", "DAY=", "QTY=-7"}), "");
  EXPECT_EQ(
      Out({"list", "--filter", "QTY = -7"}),
      R"({"recno": 5, "deleted": false, "values": {"NAME": null, "QTY": -7, "SUM": 1, "DAY": null, "OK": true, "BIG": 0}})"
      "\n");
  EXPECT_EQ(Out({"append", "QTY=1", "--filter", "QTY = 3"}), "6\n");  // also when the filter hides it
}

TEST_F(DbfTool, WritingErrorsNameTheProblem) {
  EXPECT_EQ(Err({"append", "QTY=abc"}), "'abc' is not a valid integer value for field 'QTY'\n");
  // QTY is four characters wide, so the five digits of 12345 do not fit; the value is refused
  // rather than cut.
  EXPECT_EQ(Err({"append", "QTY=12345"}), "numeric value too big in field QTY - 12345\n");
  EXPECT_EQ(Err({"append", "NOPE=1"}), "Field 'NOPE' not found\n");
  // 2023 is not a leap year, while the same day of 2024 is accepted in the test above.
  EXPECT_EQ(Err({"append", "DAY=2023-02-29"}), "'2023-02-29' is not a valid date for field 'DAY'\n");
  // One message serves both reasons for a record being out of reach: record 3 is marked deleted,
  // and record 1, with quantity 3, fails the filter in the next line.
  EXPECT_EQ(Err({"edit", "3", "QTY=1"}), "Record 3 is deleted or filtered out\n");
  EXPECT_EQ(Err({"edit", "1", "QTY=1", "--filter", "QTY < 0"}), "Record 1 is deleted or filtered out\n");
  EXPECT_EQ(Out({"count", "--use-deleted"}), "4\n");  // nothing was appended
}

TEST_F(DbfTool, DeleteAndRecall) {
  EXPECT_EQ(Out({"delete", "2"}), "");
  EXPECT_EQ(Out({"count"}), "2\n");
  // A deleted record is invisible by default even to recall, so bringing it back needs
  // --use-deleted.
  EXPECT_EQ(Err({"recall", "2"}), "Record 2 is deleted or filtered out\n");
  EXPECT_EQ(Out({"recall", "2", "--use-deleted"}), "");
  EXPECT_EQ(Out({"recall", "3", "--use-deleted"}), "");
  // Record 3 was deleted from the start, so after both recalls the count is 4, one more than the
  // fixture's usual 3.
  EXPECT_EQ(Out({"count"}), "4\n");
}

TEST_F(DbfTool, OpeningErrors) {
  // Runs the tool directly, because Tool() would insert the fixture's own table. The name has no
  // extension, so the message shows it with .DBF added.
  const Result r = tool_test::Run({"list", folder_.File("missing")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Cannot find file " + folder_.File("missing.DBF") + "\n");
  // QTY alone yields a number, which is no yes-or-no answer for a filter.
  EXPECT_EQ(Err({"list", "--filter", "QTY"}), "Filter expression must return boolean result\n");
  EXPECT_EQ(Err({"edit", "1", "QTY=1", "--read-only"}), "Cannot modify a read-only dataset\n");
}

TEST_F(DbfTool, ShellKeepsOneDatasetOpenAcrossCommands) {
  // Each command answers with one JSON line, and the blank line near the end with none. The order
  // matters, since every command starts from the position and state the previous one left. Doubled
  // quotes inside a quoted argument stand for one quote, so the set line stores Kim "K".
  const std::string script =
      "first\n"
      "get NAME QTY\n"
      "next\n"
      "next\n"
      "next\n"
      "count\n"
      "goto 3\n"
      "edit\n"
      "set \"NAME=Kim \"\"K\"\"\"\n"
      "post\n"
      "get NAME\n"
      "filter QTY < 0\n"
      "filtered on\n"
      "count\n"
      "filtered off\n"
      "locate NAME иванов --ci\n"
      "lookup QTY -2 NAME\n"
      "lookup QTY 99 NAME\n"
      "options ci no-partial\n"
      "append\n"
      "set QTY=x\n"
      "cancel\n"
      "bogus\n"
      "\n"
      "close\n"
      "open\n";
  // The steps worth following: next goes from 2 to 4 because 3 is deleted, and goto 3 lands on 4
  // for the same reason. Setting the filter text changes nothing until "filtered on", which moves
  // to the first match. Lookup returns a value and leaves the record at 1. A refused set reports
  // an error, after which cancel still leads back to record 1.
  const std::string expected =
      R"({"recno": 1, "bof": true, "eof": false, "state": "browse"})"
      "\n"
      R"({"recno": 1, "bof": true, "eof": false, "state": "browse", "values": {"NAME": "Иванов", "QTY": 3}})"
      "\n"
      R"({"recno": 2, "bof": false, "eof": false, "state": "browse"})"
      "\n"
      R"({"recno": 4, "bof": false, "eof": false, "state": "browse"})"
      "\n"
      R"({"recno": 4, "bof": false, "eof": true, "state": "browse"})"
      "\n"
      R"({"recno": 4, "bof": false, "eof": true, "state": "browse", "count": 3})"
      "\n"
      R"({"recno": 4, "bof": false, "eof": false, "state": "browse"})"
      "\n"
      R"({"recno": 4, "bof": false, "eof": false, "state": "edit"})"
      "\n"
      R"({"recno": 4, "bof": false, "eof": false, "state": "edit"})"
      "\n"
      R"({"recno": 4, "bof": false, "eof": false, "state": "browse"})"
      "\n"
      R"({"recno": 4, "bof": false, "eof": false, "state": "browse", "values": {"NAME": "Kim \"K\""}})"
      "\n"
      R"({"recno": 4, "bof": false, "eof": false, "state": "browse"})"
      "\n"
      R"({"recno": 4, "bof": true, "eof": false, "state": "browse"})"
      "\n"
      R"({"recno": 4, "bof": true, "eof": false, "state": "browse", "count": 1})"
      "\n"
      R"({"recno": 1, "bof": true, "eof": false, "state": "browse"})"
      "\n"
      R"({"recno": 1, "bof": false, "eof": false, "state": "browse", "found": true})"
      "\n"
      R"({"recno": 1, "bof": false, "eof": false, "state": "browse", "value": "Kim \"K\""})"
      "\n"
      R"({"recno": 1, "bof": false, "eof": false, "state": "browse", "value": null})"
      "\n"
      R"({"recno": 1, "bof": false, "eof": false, "state": "browse"})"
      "\n"
      R"({"recno": 0, "bof": false, "eof": false, "state": "insert"})"
      "\n"
      R"({"error": "'x' is not a valid integer value for field 'QTY'"})"
      "\n"
      R"({"recno": 1, "bof": false, "eof": false, "state": "browse"})"
      "\n"
      R"({"error": "Unknown command bogus"})"
      "\n"
      R"({"recno": 0, "bof": true, "eof": true, "state": "inactive"})"
      "\n"
      R"({"recno": 1, "bof": true, "eof": false, "state": "browse"})"
      "\n";
  // Out() also demands exit status 0 and an empty standard error, so errors inside the shell
  // belong in its output and do not end the session.
  EXPECT_EQ(Out({"shell"}, script), expected);
}

TEST_F(DbfTool, ShellReadsQuotedValuesAndRefusesAClosedDataset) {
  // Here the quote opens in the middle of an argument, after NAME=, and a second assignment
  // follows on the same line. The later set line leaves its quote open on purpose.
  const std::string script =
      "edit\n"
      "set NAME=\"Li \"\"B\"\" Bo\" QTY=1\n"
      "post\n"
      "get NAME QTY\n"
      "locate NAME \"Li \"\"B\"\" Bo\"\n"
      "set NAME=\"Li\n"
      "close\n"
      "get\n";
  // The unterminated quote is refused before the dataset is touched, so close still works. After
  // it, get fails with an error line of its own.
  const std::string expected =
      R"({"recno": 1, "bof": true, "eof": false, "state": "edit"})"
      "\n"
      R"({"recno": 1, "bof": true, "eof": false, "state": "edit"})"
      "\n"
      R"({"recno": 1, "bof": false, "eof": false, "state": "browse"})"
      "\n"
      R"({"recno": 1, "bof": false, "eof": false, "state": "browse", "values": {"NAME": "Li \"B\" Bo", "QTY": 1}})"
      "\n"
      R"({"recno": 1, "bof": false, "eof": false, "state": "browse", "found": true})"
      "\n"
      R"({"error": "Unterminated quote"})"
      "\n"
      R"({"recno": 0, "bof": true, "eof": true, "state": "inactive"})"
      "\n"
      R"({"error": "Cannot perform this operation on a closed dataset"})"
      "\n";
  EXPECT_EQ(Out({"shell"}, script), expected);
}

// Under a file-size limit (ulimit -f) the record cannot be written whole:
// the tool reports it and the table keeps its bytes, so a retry adds the
// record once.
TEST(DbfToolAppend, AFailedAppendSaysSoAndLeavesTheTableAsItWas) {
  TempFolder folder;
  const std::string table = folder.File("t.dbf");
  // In the plain DBF layout the header takes 32 + 32 + 1 = 65 bytes and each record 101, so four
  // records make 469 bytes and a fifth would reach 570, past the 512 limit.
  MakeTable(table, {{"NAME", 'C', 100}}, {{{"one"}}, {{"two"}}, {{"three"}}, {{"four"}}});
  const std::string before = testsupport::ReadBytes(table);
  ASSERT_LT(before.size(), 512u);  // one block of ulimit -f; the fifth record goes beyond it
  // The limit is set in a shell of its own, so the test process is not bound by it. The first
  // argument after the script becomes $0, here the tool's path, and the rest become "$@". Because
  // exec replaces the shell, the status seen is the tool's.
  const Result r = testsupport::RunProgram(
      "/bin/sh", {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", DBFTOOL_PATH, "append", table, "NAME=five"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error writing to " + table + "; nothing was appended\n");
  EXPECT_EQ(testsupport::ReadBytes(table), before);
  // Counted by a run without the limit: the header still says four records.
  EXPECT_EQ(tool_test::Run({"count", table}).out, "4\n");
}

}  // namespace
