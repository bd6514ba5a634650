// dbftool info and the tool's error rule, run as a process.
#include <gtest/gtest.h>

#include "engine/dbf_layout.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/dbftool/process.h"

namespace {

namespace L = dbf_layout;

// Checks how dbftool info describes a table and how the tool reports bad arguments and bad files.
// The tables are built as byte images and written by Write, so a test can damage a header or leave
// a record incomplete before the tool reads it.
class DbftoolInfo : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    return testsupport::WriteBytes(folder_.Path(name), bytes).string();
  }
  testsupport::TempFolder folder_;
  // Depends on folder_ being declared first, as it is initialized from it.
  const std::string dir_ = folder_.Path().string();
};

TEST_F(DbftoolInfo, PrintsTheLayoutAsOneJsonObject) {
  // The expected lengths follow from these fields: 32 bytes of header, 32 for each of four fields
  // and one closing byte make 161; a deletion mark plus 10 + 15 + 300 + 10 makes 336.
  std::string image = L::BuildTableImage(
      L::kVersionDb3, {{"ID", 'N', 10}, {"SUMMA", 'N', 15, 2}, {"TEXT", 'C', 300}, {"num_reestr", 'C', 10}});
  // The image's last byte makes way for the records appended next.
  image.pop_back();
  // An active and a deleted record, then a partial one: the count comes from
  // the size and includes deleted records.
  image += " " + std::string(335, 'x') + "*" + std::string(335, 'y') + " part";
  // Five bytes follow the two whole records: 677 bytes after the header, divided by 336, give 2
  // with 5 left over.
  std::string path = Write("org.dbf", image);
  tool_test::Result r = tool_test::Run({"info", dir_ + "/org"});  // ".dbf" found without the extension
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "{\"version\": 3, \"records\": 2, \"header_length\": 161, \"record_length\": 336, \"fields\": ["
            "{\"name\": \"ID\", \"type\": \"N\", \"width\": 10, \"decimals\": 0}, "
            "{\"name\": \"SUMMA\", \"type\": \"N\", \"width\": 15, \"decimals\": 2}, "
            "{\"name\": \"TEXT\", \"type\": \"C\", \"width\": 300, \"decimals\": 0}, "
            "{\"name\": \"num_reestr\", \"type\": \"C\", \"width\": 10, \"decimals\": 0}]}\n");
}

TEST_F(DbftoolInfo, ErrorsGoToStandardErrorAlone) {
  std::string bad = L::BuildTableImage(L::kVersionDb3, {{"ID", 'N', 10}});
  // The first byte of a table file is its version, so this alone makes the header invalid.
  bad[0] = 0x31;
  std::string badPath = Write("version_31.dbf", bad);
  std::string goodPath = Write("good.dbf", L::BuildTableImage(L::kVersionDb3, {{"ID", 'N', 10}}));
  // The invalid table doubles as a check on order: with --bogus, an unknown subcommand or an odd
  // lock protocol, the argument is reported and not the header.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"info", dir_ + "/none.dbf"}, "Cannot find file " + dir_ + "/none.dbf\n"},
      {{"info", badPath}, "Table Header for " + badPath + " is invalid\n"},
      {{"info", badPath, "--bogus"}, "Unknown option --bogus\n"},
      {{"info"}, "Missing argument TABLE\n"},
      {{"nosuch", badPath}, "Unknown subcommand nosuch\n"},
      {{"info", badPath, "--lock-protocol", "odd"}, "Unknown lock protocol odd\n"},
      // 2^32 + 1 must not wrap round to record 1.
      {{"delete", goodPath, "4294967297"}, "Invalid record number 4294967297\n"},
      {{"delete", goodPath, "7x"}, "Invalid record number 7x\n"},
  };
  for (const Case& c : cases) {
    tool_test::Result r = tool_test::Run(c.args);
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.out, "") << c.err;
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
