// The undo record of a multi-table change, over two small table images:
// what a change of them does (a record rewritten in place, records
// appended, the header rewritten) is put back byte for byte, at once or at
// the next start from the side file; a side file its writer did not finish
// is dropped and leaves the tables alone.
#include "core/table_undo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/dbf_layout.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace L = dbf_layout;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

constexpr int kHeaderLength = 64, kRecordLength = 10;

// A table image: header, count records of letter + digits, the end mark.
std::string Image(int count, char letter) {
  std::string bytes(kHeaderLength, '\0');
  auto* h = reinterpret_cast<unsigned char*>(bytes.data());
  h[0] = 0x03;
  L::PutU32(h + L::kOffRecordCount, static_cast<std::uint32_t>(count));
  L::PutU16(h + L::kOffHeaderLength, kHeaderLength);
  L::PutU16(h + L::kOffRecordLength, kRecordLength);
  for (int n = 1; n <= count; ++n)
    bytes += std::string(1, ' ') + letter + std::string(kRecordLength - 3, '0') + char('0' + n);
  return bytes + '\x1A';
}

// What a change does to a table: record 2 rewritten, two records appended
// over the end mark, the header's count and date rewritten.
void Change(const std::filesystem::path& file) {
  std::string bytes = ReadBytes(file);
  bytes[kHeaderLength + kRecordLength] = '*';
  bytes.pop_back();
  bytes += std::string(2 * kRecordLength, 'N') + '\x1A';
  bytes[L::kOffYear] = 99;
  bytes[L::kOffRecordCount] = 5;
  WriteBytes(file, bytes);
}

class TableUndoTest : public ::testing::Test {
 protected:
  TableUndoTest() {
    WriteBytes(folder.Path("a.dbf"), Image(3, 'A'));
    WriteBytes(folder.Path("b.dbf"), Image(2, 'B'));
  }
  std::string Both() const { return ReadBytes(folder.Path("a.dbf")) + "|" + ReadBytes(folder.Path("b.dbf")); }
  void ChangeBoth() const {
    Change(folder.Path("a.dbf"));
    Change(folder.Path("b.dbf"));
  }
  bool SideFileLeft() const { return std::filesystem::exists(folder.Path(core::kUndoFile)); }

  testsupport::TempFolder folder;
};

TEST_F(TableUndoTest, RestorePutsEveryByteBackAndCommitKeepsTheChange) {
  const std::string before = Both();
  {
    core::TableUndo undo(folder.Dir(), {{"a.dbf", {2}}, {"b.dbf", {2}}});
    EXPECT_TRUE(SideFileLeft());
    ChangeBoth();
    undo.Restore();
  }
  EXPECT_EQ(Both(), before);
  EXPECT_FALSE(SideFileLeft());

  core::TableUndo undo(folder.Dir(), {{"a.dbf", {2}}, {"b.dbf", {2}}});
  ChangeBoth();
  const std::string changed = Both();
  undo.Commit();
  EXPECT_EQ(Both(), changed);
  EXPECT_FALSE(SideFileLeft());
  EXPECT_FALSE(core::RestoreInterruptedChange(folder.Dir()));
  EXPECT_EQ(Both(), changed);
}

TEST_F(TableUndoTest, AChangeLeftUnfinishedIsPutBackAtTheNextStartAndOnlyOnce) {
  const std::string before = Both();
  { core::TableUndo undo(folder.Dir(), {{"a.dbf", {2}}, {"b.dbf", {2}}}); }  // its writer dies here
  ChangeBoth();
  EXPECT_TRUE(core::RestoreInterruptedChange(folder.Dir()));
  EXPECT_EQ(Both(), before);
  EXPECT_FALSE(SideFileLeft());
  EXPECT_FALSE(core::RestoreInterruptedChange(folder.Dir()));
}

TEST_F(TableUndoTest, ASideFileCutShortOrDamagedIsDroppedAndTheTablesKeepTheirBytes) {
  { core::TableUndo undo(folder.Dir(), {{"a.dbf", {2}}, {"b.dbf", {2}}}); }
  const std::string whole = ReadBytes(folder.Path(core::kUndoFile));
  ChangeBoth();
  const std::string changed = Both();
  std::vector<std::string> damaged;
  for (std::size_t length = 0; length < whole.size(); ++length) damaged.push_back(whole.substr(0, length));
  std::string flipped = whole;
  flipped[whole.size() / 2] ^= 0x01;
  damaged.push_back(flipped);
  for (const std::string& side : damaged) {
    SCOPED_TRACE("side file of " + std::to_string(side.size()) + " bytes");
    WriteBytes(folder.Path(core::kUndoFile), side);
    EXPECT_FALSE(core::RestoreInterruptedChange(folder.Dir()));
    EXPECT_EQ(Both(), changed);
    EXPECT_FALSE(SideFileLeft());
  }
}

// Tables put back from a copy after the copy died: the side file no longer
// fits them, and they keep the bytes they were given.
TEST_F(TableUndoTest, ASideFileThatDoesNotFitTheTablesIsDroppedAndLeavesThemAlone) {
  struct Case {
    const char* what;
    std::string a;
  };
  std::string otherLayout = Image(3, 'A');
  otherLayout[L::kOffRecordLength] = kRecordLength + 1;
  for (const Case& c : std::vector<Case>{{"shorter than noted", Image(1, 'C')}, {"of another layout", otherLayout}}) {
    SCOPED_TRACE(c.what);
    WriteBytes(folder.Path("a.dbf"), Image(3, 'A'));
    { core::TableUndo undo(folder.Dir(), {{"a.dbf", {2}}, {"b.dbf", {2}}}); }
    WriteBytes(folder.Path("a.dbf"), c.a);
    const std::string given = Both();
    EXPECT_FALSE(core::RestoreInterruptedChange(folder.Dir()));
    EXPECT_EQ(Both(), given);
    EXPECT_FALSE(SideFileLeft());
  }
}

}  // namespace
