// dbftool given what a careless or hostile caller gives it: each argument is
// checked before anything is opened or written, and every message is one
// line of UTF-8 whatever bytes it quotes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/data/cp1251.h"
#include "tests/engine/dbf_dataset_fixture.h"
#include "tests/tools/dbftool/process.h"

namespace {

using dataset_test::MakeTable;
using dataset_test::TempFolder;
using tool_test::Result;

// Reads in binary mode so that line ends are not translated. A file that cannot be opened gives an
// empty string and no error, so a comparison means something only while the table exists.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Holds one record with a number, a memo field and a field whose name is Cyrillic, so that
// refusals, memo handling and name conversion can be tried on the same table.
class DbfToolInput : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeTable(table_, {{"NAME", 'C', 10}, {"QTY", 'N', 4}, {"NOTE", 'M', 10}, {cp1251::FromUtf8("ИМЯ"), 'C', 6}},
              {{{"Kim", " 112", "         0", cp1251::FromUtf8("Ли")}}});
  }
  // Runs the tool; expects failure, standard output empty and the table's
  // bytes unchanged; returns standard error.
  std::string Refusal(const std::vector<std::string>& args, const std::string& input = {}) {
    // Taken before the run and compared after it, the whole file shows any write, including one to
    // the header that leaves the records alone.
    const std::string before = FileBytes(table_);
    const Result r = tool_test::Run(args, input);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "") << r.err;
    EXPECT_EQ(FileBytes(table_), before) << r.err;
    return r.err;
  }

  TempFolder folder_;
  std::string table_ = folder_.File("t.dbf");
};

TEST_F(DbfToolInput, ArgumentsAreCheckedBeforeActing) {
  // Each case would otherwise be a valid command on this table or comes close to one, so the
  // message shows which check stopped it. Of several surplus arguments the first is named: "a",
  // not "b". With one record, number 3 lies beyond even the end position, 2.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      // No "locked" first: the hold time is read before the record is.
      {{"edit", table_, "1", "NAME=Lee", "--hold-ms", "abc"}, "Invalid value for --hold-ms: abc\n"},
      {{"edit", table_, "1", "NAME=Lee", "--hold-ms", "-5"}, "Invalid value for --hold-ms: -5\n"},
      {{"edit", table_, "x", "NAME=Lee"}, "Invalid record number x\n"},
      // A negative number would be a movement code of the engine (-4: the last record).
      {{"eval", table_, "QTY", "--recno", "-4"}, "Invalid value for --recno: -4\n"},
      {{"eval", table_, "QTY", "--recno", "0"}, "Invalid value for --recno: 0\n"},
      {{"eval", table_, "QTY", "--recno", "3"}, "Record number 3 is not in table " + table_ + "\n"},
      {{"count", table_, "--user-id", "7x"}, "Invalid value for --user-id: 7x\n"},
      // Surplus arguments.
      {{"count", table_, "extra"}, "Unexpected argument extra\n"},
      {{"info", table_, "a", "b"}, "Unexpected argument a\n"},
      {{"delete", table_, "1", "2"}, "Unexpected argument 2\n"},
      {{"eval", table_, "QTY", "QTY"}, "Unexpected argument QTY\n"},
      // Memo fields are not offered by the dataset.
      {{"append", table_, "NOTE=x"}, "Field 'NOTE' is a memo field; memo fields cannot be written here\n"},
      {{"locate", table_, "NOTE", "x"}, "Field 'NOTE' is a memo field; memo fields cannot be searched here\n"},
      {{"append", table_, "NOPE=x"}, "Field 'NOPE' not found\n"},
  };
  // Refusal() also checks after each case that the table is unchanged.
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.args), c.err) << c.args[0];
}

TEST_F(DbfToolInput, EverySubcommandOpensThroughTheDataset) {
  const std::string missing = folder_.File("missing");
  const std::string err = "Cannot find file " + missing + ".DBF\n";
  // The first list spells out its type because the loop deduces the element type from it; the bare
  // braces after it could not supply one. The remaining arguments are just enough for each
  // subcommand to get as far as opening the file.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"info", missing}, {"list", missing}, {"count", missing}, {"eval", missing, "1"},
        {"locate", missing, "NAME", "x"}, {"append", missing}, {"edit", missing, "1"}, {"delete", missing, "1"}}) {
    const Result r = tool_test::Run(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, err) << args[0];
  }
}

TEST_F(DbfToolInput, NamesNoFileCanHaveAreMissingFiles) {
  // An empty name has its own message, as there is no file name to report.
  const Result empty = tool_test::Run({"list", ""});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "Table name missing\n");

  // A single name of 5000 letters is longer than common file systems allow. The failure is still
  // reported as a missing file, and since the name already ends in .dbf no extension is added.
  const std::string tooLong = folder_.File(std::string(5000, 'a') + ".dbf");
  const Result r = tool_test::Run({"count", tooLong});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Cannot find file " + tooLong + "\n");
}

TEST_F(DbfToolInput, LocateReadsANumberAsTheFieldStoresIt) {
  // QTY has no decimals, so the key is rounded before it is compared: 112.4 becomes 112 and is
  // found, 112.6 becomes 113 and is not. Nor is "11" taken as the beginning of 112.
  const struct {
    const char* value;
    int status;
  } cases[] = {{"112", 0}, {"112.0", 0}, {"112.4", 0}, {"+112", 0}, {"112.6", 2}, {"11", 2}};
  for (const auto& c : cases) {
    const Result r = tool_test::Run({"locate", table_, "QTY", c.value});
    EXPECT_EQ(r.status, c.status) << c.value << " " << r.err;
    EXPECT_EQ(r.out, c.status == 0 ? "1\n" : "") << c.value;
  }
  // Text that is no number exits with 1 from Refusal(), unlike a number that is merely not found,
  // which exits with 2.
  EXPECT_EQ(Refusal({"locate", table_, "QTY", "abc"}), "'abc' is not a valid floating point value for field 'QTY'\n");
}

TEST_F(DbfToolInput, BytesFromOutsideAreShownEscaped) {
  // A lone 0xFF or 0xC3 is not valid UTF-8, so the message spells the byte out instead of passing
  // it on.
  EXPECT_EQ(Refusal({"\xff"}), "Unknown subcommand \\xFF\n");
  EXPECT_EQ(Refusal({"count", table_, "--\xc3"}), "Unknown option --\\xC3\n");
  EXPECT_EQ(Refusal({"count", table_, "--filter", "NAME = 'a\nb"}), "Missing closing \"'\" on literal\n");

  // A numeric field whose bytes hold a line break and a 1251 letter.
  const std::string bad = folder_.File("bad.dbf");
  // The four bytes are "1", a line feed, 0xC6 and a space; 0xC6 is Ж in code page 1251. The
  // message escapes the line feed, converts the letter and leaves out the trailing space.
  MakeTable(bad, {{"QTY", 'N', 4}}, {{{"1\n\xC6 "}}});
  const Result r = tool_test::Run({"list", bad});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Invalid numeric value in field bad->QTY (1\\nЖ)\n");  // one line

  const Result shell = tool_test::Run({"shell", table_}, "bogus\xff\n");
  // The message holds one backslash before xFF; JSON doubles it, and the C++ literal doubles it
  // again, which makes four.
  EXPECT_EQ(shell.out, "{\"error\": \"Unknown command bogus\\\\xFF\"}\n");
}

TEST_F(DbfToolInput, FieldNamesAreUtf8BothWays) {
  // The memo field NOTE is left out of the list here too, while the Cyrillic name appears in UTF-8
  // although the table stores it in code page 1251.
  const Result list = tool_test::Run({"list", table_});
  EXPECT_EQ(list.out,
            "{\"recno\": 1, \"deleted\": false, \"values\": {\"NAME\": \"Kim\", \"QTY\": 112, \"ИМЯ\": \"Ли\"}}\n");
  const Result shell = tool_test::Run({"shell", table_}, "first\nget ИМЯ\nlookup ИМЯ Ли NAME\n");
  EXPECT_EQ(shell.out,
            "{\"recno\": 1, \"bof\": true, \"eof\": false, \"state\": \"browse\"}\n"
            "{\"recno\": 1, \"bof\": true, \"eof\": false, \"state\": \"browse\", \"values\": {\"ИМЯ\": \"Ли\"}}\n"
            "{\"recno\": 1, \"bof\": true, \"eof\": false, \"state\": \"browse\", \"value\": \"Kim\"}\n");
  // An edit followed by a search proves the name is understood in both writing and locating, not
  // only when printed.
  EXPECT_EQ(tool_test::Run({"edit", table_, "1", "ИМЯ=Бо"}).status, 0);
  EXPECT_EQ(tool_test::Run({"locate", table_, "ИМЯ", "Бо"}).out, "1\n");
}

TEST_F(DbfToolInput, TextTheTablesCodePageCannotHoldIsRefused) {
  // The same text is expected for bytes that are not UTF-8 and for characters the code page lacks.
  // It ends in a line feed as printed on standard error.
  const std::string err = "Field 'NAME' cannot hold the text: it is not UTF-8 or has characters outside code page 1251\n";
  EXPECT_EQ(Refusal({"append", table_, "NAME=\xF0\x9F\x98\x80"}), err);  // an emoji
  EXPECT_EQ(Refusal({"append", table_, "NAME=\xC8\xE2"}), err);          // 1251 bytes, not UTF-8
  EXPECT_EQ(Refusal({"edit", table_, "1", "NAME=日本"}), err);
  const Result shell = tool_test::Run({"shell", table_}, "edit\nset NAME=\xF0\x9F\x98\x80\ncancel\n");
  // In the shell the message sits inside a JSON string without its line feed, hence the shortened
  // text. It is searched for because the answers to edit and cancel surround it.
  EXPECT_NE(shell.out.find("{\"error\": \"" + err.substr(0, err.size() - 1) + "\"}"), std::string::npos) << shell.out;
  // The new record is number 2, so none of the refused appends above left one behind.
  EXPECT_EQ(tool_test::Run({"append", table_, "NAME=«Ёж» №1"}).out, "2\n");  // all in the page
}

}  // namespace
