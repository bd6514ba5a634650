// dbftool list run as a process: texts as JSON strings, listings longer than
// the tool's output blocks, a record that cannot be read part way, and an
// output that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/dbf_dataset_fixture.h"
#include "tests/tools/dbftool/process.h"

namespace {

using dataset_test::MakeTable;
using dataset_test::Row;
using dataset_test::TempFolder;

// The lines of a text, without their "\n".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // Steps from one line break to the next. A final "\n" adds no empty line, so "a\nb\n" gives two
  // lines. For text that stops without one, find returns npos and substr cuts the length to what
  // remains.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The line a visible record has in the listing, without its line break; values is the already
// formatted inside of the object.
std::string JsonLine(int recNo, const std::string& values) {
  return "{\"recno\": " + std::to_string(recNo) + ", \"deleted\": false, \"values\": {" + values + "}}";
}

// Record i of a table of NAME C(10), QTY N(4): "N<i>" and i % 1000.
std::string NumberedName(int i) { return std::string("N").append(std::to_string(i)); }
// The remainder keeps the number within three digits, so it fits N(4) for any record; record 1000
// gets 0.
std::string NumberedQty(int i) { return std::to_string(i % 1000); }

std::vector<Row> NumberedRows(int count) {
  std::vector<Row> rows;
  // Starts at 1 so that i equals the record number, which the expected lines rely on.
  for (int i = 1; i <= count; ++i) rows.push_back({{NumberedName(i), NumberedQty(i)}});
  return rows;
}

// The full expected CSV, header included, with the CSV line ends "\r\n" rather than the "\n" of
// the JSON listing.
std::string NumberedCsv(int count) {
  std::string csv = "NAME,QTY\r\n";
  for (int i = 1; i <= count; ++i) csv.append(NumberedName(i)).append(",").append(NumberedQty(i)).append("\r\n");
  return csv;
}

std::string NumberedLine(int i) {
  return JsonLine(i, "\"NAME\": \"" + NumberedName(i) + "\", \"QTY\": " + NumberedQty(i));
}

// Provides only a folder and a path; each test builds its own table there, since the contents
// differ from test to test.
class DbfToolList : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::string table_ = folder_.File("t.dbf");
};

TEST_F(DbfToolList, TextsAreJsonStringsOfTheirUtf8) {
  // A zero byte ends the typed text but is kept by --raw, so ab, zero, cd gives "ab" in one and
  // all five bytes plus padding in the other. Byte 98 has no character in 1251 and comes out as
  // U+FFFD. Control bytes below 20 hex are escaped, but 7F is passed through as it is. The strings
  // with a zero byte are built with an explicit length because a plain literal would end there.
  struct Case {
    std::string stored;  // the field's 1251 bytes
    std::string json;    // its value in a line
    std::string raw;     // its value with --raw (the field is 10 bytes wide)
  } cases[] = {
      {"a\"b\\c", R"("a\"b\\c")", R"("a\"b\\c     ")"},
      {"\t\n\r\b\f", R"("\t\n\r\b\f")", R"("\t\n\r\b\f     ")"},
      {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\"", "\"\\u0001\\u001f\x7f       \""},
      {"\xC6\xB8\xAB\xBB\xB9", "\"Жё«»№\"", "\"Жё«»№     \""},
      {"\x80\x98\xFF", "\"Ђ\xEF\xBF\xBDя\"", "\"Ђ\xEF\xBF\xBDя       \""},
      {std::string("ab\0cd", 5), R"("ab")", R"("ab\u0000cd     ")"},
      {"  lead", R"("  lead")", R"("  lead    ")"},
      {"", "null", R"("          ")"},
      {std::string("\0", 1), "null", R"("\u0000         ")"},
  };
  std::vector<Row> rows;
  // One record per case, so case i is record i + 1 in both listings.
  for (const Case& c : cases) rows.push_back({{c.stored}});
  MakeTable(table_, {{"NAME", 'C', 10}}, rows);

  const tool_test::Result typed = tool_test::Run({"list", table_});
  const tool_test::Result raw = tool_test::Run({"list", table_, "--raw"});
  ASSERT_EQ(typed.status, 0) << typed.err;
  ASSERT_EQ(raw.status, 0) << raw.err;
  const std::vector<std::string> typedLines = Lines(typed.out), rawLines = Lines(raw.out);
  // The sizes are asserted, not merely expected, because the loop indexes both lists by case.
  ASSERT_EQ(typedLines.size(), std::size(cases));
  ASSERT_EQ(rawLines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const int recNo = static_cast<int>(i) + 1;
    EXPECT_EQ(typedLines[i], JsonLine(recNo, "\"NAME\": " + cases[i].json)) << recNo;
    EXPECT_EQ(rawLines[i], JsonLine(recNo, "\"NAME\": " + cases[i].raw)) << recNo;
  }
}

TEST_F(DbfToolList, ListingsLongerThanAnOutputBlockKeepEveryLineWholeAndInOrder) {
  constexpr int kRecords = 3000;  // about 200 KB of lines
  MakeTable(table_, {{"NAME", 'C', 10}, {"QTY", 'N', 4}}, NumberedRows(kRecords));

  const tool_test::Result json = tool_test::Run({"list", table_});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> lines = Lines(json.out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRecords));
  // Stops at the first wrong line, which is enough to show where a block boundary broke the
  // output, instead of reporting up to 3000 failures.
  for (int i = 1; i <= kRecords; ++i) ASSERT_EQ(lines[i - 1], NumberedLine(i));

  const tool_test::Result csv = tool_test::Run({"list", table_, "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out, NumberedCsv(kRecords));
}

TEST_F(DbfToolList, ARecordThatCannotBeReadEndsTheListAfterTheLinesOfTheRecordsBeforeIt) {
  constexpr int kGood = 2000;  // more than an output block before the bad record
  std::vector<Row> rows = NumberedRows(kGood);
  // The text 9e99 fits the four bytes of the field, but its value is far too big for it, so the
  // failure comes on reading record 2001. The record after it is sound and must still not be
  // listed.
  rows.push_back({{"BAD", "9e99"}});
  rows.push_back({{"AFTER", "1"}});
  MakeTable(table_, {{"NAME", 'C', 10}, {"QTY", 'N', 4}}, rows);

  const tool_test::Result json = tool_test::Run({"list", table_});
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.err, "numeric value too big in field QTY - 9e99\n");
  // The good lines must all arrive, including those still waiting in an unfinished block when the
  // error occurs.
  std::string expected;
  for (int i = 1; i <= kGood; ++i) expected += NumberedLine(i) + "\n";
  EXPECT_EQ(json.out, expected);

  // CSV has to fail at the same record with the same message, with the header and the 2000 good
  // rows already out.
  const tool_test::Result csv = tool_test::Run({"list", table_, "--csv"});
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(csv.err, json.err);
  EXPECT_EQ(csv.out, NumberedCsv(kGood));
}

TEST_F(DbfToolList, OutputThatCannotBeWrittenIsAnError) {
  MakeTable(table_, {{"NAME", 'C', 10}, {"QTY", 'N', 4}}, NumberedRows(3));
  // The arguments after the script become $0, $1 and $2: tool, subcommand and table. Because of
  // exec the tool replaces the shell, so the status is the tool's own. Every write to /dev/full
  // fails for lack of space, and even the one short line of count must turn that into status 1.
  for (const char* subcommand : {"list", "info", "count"}) {
    // The shell runs the tool with its standard output on a full device.
    const tool_test::Result r = testsupport::RunProgram(
        "/bin/sh", {"-c", "exec \"$0\" \"$1\" \"$2\" > /dev/full", DBFTOOL_PATH, subcommand, table_});
    EXPECT_EQ(r.status, 1) << subcommand;
    EXPECT_EQ(r.err, "Cannot write the output\n") << subcommand;
  }
}

}  // namespace
