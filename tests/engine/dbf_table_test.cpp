// The table object: cursor moves, appends and updates with their header
// rules, deletion, notifications, outside buffers and flushing.
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/dbf_date.h"
#include "engine/dbf_os_fault.h"
#include "engine/dbf_table.h"
#include "tests/engine/dbf_table_fixture.h"

namespace L = dbf_layout;

namespace {

// A record is 11 bytes: the deletion byte, 6 for NAME and 4 for QTY. The sizes and offsets checked
// below rest on this.
const std::vector<L::FieldSpec> kFields = {{"NAME", 'C', 6}, {"QTY", 'N', 4}};

// QTY is already right-aligned to its four columns, because DbfRecord pads only on the right.
std::string Rec(const std::string& name, char flag = ' ') { return DbfRecord(kFields, {name, "   1"}, flag); }

// Every part of the time differs from the others, so a header field filled from the wrong part
// shows up.
DbfTimestamp Fixed2024() { return {2024, 7, 9, 13, 45, 30, 250}; }

// Records every notification it receives.
class Recorder : public DBF_dBaseFld {
 public:
  using DBF_dBaseFld::DBF_dBaseFld;
  // Calls made while the base constructor runs do not reach this override, so events starts with
  // what happens after opening.
  void Notify(int code, std::int32_t recNo) override { events.push_back({code, recNo}); }
  std::vector<std::pair<int, std::int32_t>> events;
};

class DbfTable : public ::testing::Test {
 protected:
  // The name is fixed: a second call in one test overwrites the first table.
  std::string Make(const std::vector<std::string>& records, bool eof = true) {
    return WriteDbfTable(dir_.File("t.dbf"), 0x03, kFields, records, eof);
  }
  // Fields count from 1, and the raw view keeps the padding, which is why expected names are six
  // characters long, as in "a     ".
  std::string Name(DBF_dBaseFld& t) { return std::string(t.RawView(1)); }
  testsupport::TempFolder dir_;
};

TEST_F(DbfTable, OpensBeforeTheFirstRecord) {
  // The flags after the path ask for shared access and for write access, in that order.
  DBF_dBaseFld t(Make({Rec("a")}), true, true);
  EXPECT_EQ(t.RecNo(), 0);
  EXPECT_TRUE(t.IsBOF());
  EXPECT_FALSE(t.IsEOF());
  EXPECT_TRUE(t.AcceptDeleted());
  EXPECT_FALSE(t.AutoFlush());
  EXPECT_EQ(t.LockProtocol(), TdbLokProtocol::Default);
}

// Each step starts where the one before it ended, so the order of the rows matters. Running off an
// end keeps the record number and sets the flag: from record 3, kGoNext stays on 3 with EOF set,
// and the following kGoPrior goes to 2 and clears it.
TEST_F(DbfTable, MovementCodes) {
  DBF_dBaseFld t(Make({Rec("a"), Rec("b"), Rec("c")}), true, true);
  struct Step {
    std::int32_t code;
    std::int32_t recNo;
    const char* name;
    bool bof, eof;
  } steps[] = {
      {kGoFirst, 1, "a     ", false, false}, {kGoNext, 2, "b     ", false, false},
      {kGoLast, 3, "c     ", false, false},  {kGoNext, 3, "c     ", false, true},
      {kGoPrior, 2, "b     ", false, false}, {kGoCurrent, 2, "b     ", false, false},
      {1, 1, "a     ", false, false},        {kGoPrior, 1, "a     ", true, false},
      {0, 1, "a     ", true, false},         {3, 3, "c     ", false, false},
      {4, 3, "c     ", false, true},
  };
  // Plain numbers one outside the table act like a step off its end: with three records, 0 gives
  // record 1 with BOF and 4 gives record 3 with EOF. Two past the end, 5, is an error, as the
  // checks after the loop show.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.code);
    t.GoRecord(s.code);
    EXPECT_EQ(t.RecNo(), s.recNo);
    EXPECT_EQ(Name(t), s.name);
    EXPECT_EQ(t.IsBOF(), s.bof);
    EXPECT_EQ(t.IsEOF(), s.eof);
  }
  EXPECT_EQ(DbfErrorOf([&] { t.GoRecord(5); }), "Record number 5 is not in table " + t.FileName());
  EXPECT_EQ(DbfErrorOf([&] { t.GoRecord(-6); }), "Record number -6 is not in table " + t.FileName());
}

// Going to the first record of an empty table does not throw; the caller learns from the two flags
// that there is nothing to read.
TEST_F(DbfTable, EmptyTableIsBothEndsAtOnce) {
  DBF_dBaseFld t(Make({}), true, true);
  t.GoRecord(kGoFirst);
  EXPECT_TRUE(t.IsBOF());
  EXPECT_TRUE(t.IsEOF());
}

TEST_F(DbfTable, PriorOnTheFirstRecordLeavesTheBufferAlone) {
  DBF_dBaseFld t(Make({Rec("a"), Rec("b")}), true, true);
  t.GoRecord(1);
  t.PutRawByName("NAME", "edited");
  // There is no earlier record, so nothing may be read: a second read of record 1 would put "a
  // " over the unsaved edit.
  t.GoRecord(kGoPrior);
  EXPECT_TRUE(t.IsBOF());
  EXPECT_EQ(Name(t), "edited");
}

TEST_F(DbfTable, StepPastTheEndSeesRecordsAppendedThroughAnotherHandle) {
  std::string path = Make({Rec("a")});
  DBF_dBaseFld reader(path, true, false);
  DBF_dBaseFld writer(path, true, true);
  reader.GoRecord(1);
  writer.BlankRecord();
  writer.PutStringByName("NAME", "new");
  writer.AppendRecord();
  // The reader goes on using the count it knows. Only the step beyond that count makes it look at
  // the file again, which is why the next move finds record 2 instead of setting EOF.
  EXPECT_EQ(reader.RecordCount(), 1);
  reader.GoRecord(kGoNext);
  EXPECT_FALSE(reader.IsEOF());
  EXPECT_EQ(reader.RecNo(), 2);
  EXPECT_EQ(Name(reader), "new   ");
  // Two past the known end: one refresh, then the count decides.
  writer.AppendRecord();
  writer.AppendRecord();
  reader.GoRecord(4);
  EXPECT_EQ(reader.RecNo(), 4);
}

TEST_F(DbfTable, AppendWritesTheRecordAndTheEndMarkAndTheHeader) {
  TdbDBFDate::SetClock(&Fixed2024);
  // With no end mark in the file beforehand, the mark found at the end must come from the append
  // itself.
  std::string path = Make({Rec("a")}, /*eof=*/false);
  const std::size_t before = testsupport::ReadBytes(path).size();
  {
    DBF_dBaseFld t(path, true, true);
    t.SetUserID(77);
    t.BlankRecord();
    t.PutStringByName("NAME", "bob");
    t.AppendRecord();
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_FALSE(t.IsEOF());
    EXPECT_FALSE(t.HeaderChanged());
  }
  // The clock is shared by all tables, so it is put back before the checks: a failing ASSERT
  // leaves the test at once and would let later tests run with the fixed time.
  TdbDBFDate::SetClock(nullptr);
  std::string bytes = testsupport::ReadBytes(path);
  ASSERT_EQ(bytes.size(), before + 12);  // record length 11, plus 0x1A
  EXPECT_EQ(bytes.back(), '\x1A');
  // The blank deletion byte, "bob" padded to six, then QTY as "   0": BlankRecord leaves a
  // right-aligned zero in a numeric field, not blanks.
  EXPECT_EQ(bytes.substr(bytes.size() - 12, 11), " bob      0");
  auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
  EXPECT_EQ(h[L::kOffYear], 24);
  EXPECT_EQ(h[L::kOffMonth], 7);
  EXPECT_EQ(h[L::kOffDay], 9);
  EXPECT_EQ(L::GetU32(h + L::kOffRecordCount), 2u);
  EXPECT_EQ(L::GetU32(h + L::kOffUserId), 77u);
  // The stamp packs the time of day into 32 bits: milliseconds in the low 10, then 6 for seconds,
  // 6 for minutes, and the hour from bit 22. For 13:45:30.250 that is 57506042.
  EXPECT_EQ(L::GetU32(h + L::kOffChangeStamp), ((13u * 64 + 45) * 64 + 30) * 1024 + 250);
  EXPECT_EQ(h[L::kOffEncrypted], 0);
}

TEST_F(DbfTable, HeaderWriteKeepsReadBytesAndClearsHighFlagBits) {
  std::string path = Make({Rec("a")});
  std::string bytes = testsupport::ReadBytes(path);
  // 0xFD has bits 0 and 2 to 7 set. Only bits 0 and 2 come back, which gives the 0x05 expected
  // below.
  bytes[L::kOffTableFlags] = static_cast<char>(0xFD);
  bytes[L::kOffCodePage] = 0x65;
  bytes[12] = 'r';
  bytes[30] = 'z';
  testsupport::WriteBytes(path, bytes);
  {
    DBF_dBaseFld t(path, true, true);
    t.GoRecord(1);
    // The record itself is unchanged; the update is there to make the table write its header.
    t.UpdateRecord(1);
  }
  bytes = testsupport::ReadBytes(path);
  EXPECT_EQ(static_cast<unsigned char>(bytes[L::kOffTableFlags]), 0x05);
  EXPECT_EQ(bytes[L::kOffCodePage], 0x65);
  EXPECT_EQ(bytes[12], 'r');
  EXPECT_EQ(bytes[30], 'z');
}

TEST_F(DbfTable, UpdateRewritesInPlaceAndOutOfRangeAppends) {
  std::string path = Make({Rec("a"), Rec("b")});
  DBF_dBaseFld t(path, true, true);
  t.GoRecord(2);
  t.PutStringByName("NAME", "B2");
  t.UpdateRecord(2);
  EXPECT_EQ(t.RecordCount(), 2);
  t.PutStringByName("NAME", "zero");
  // Record 0 does not exist, so the update turns into an append: the buffer becomes record 3 and
  // the cursor moves to it, while record 2 keeps "B2".
  t.UpdateRecord(0);
  EXPECT_EQ(t.RecordCount(), 3);
  EXPECT_EQ(t.RecNo(), 3);
  t.GoRecord(2);
  EXPECT_EQ(Name(t), "B2    ");
  t.GoRecord(3);
  EXPECT_EQ(Name(t), "zero  ");
}

TEST_F(DbfTable, UpdateOfARecordAnotherHandleAppendedRewritesIt) {
  std::string path = Make({Rec("a")});
  DBF_dBaseFld stale(path, true, true);
  DBF_dBaseFld other(path, true, true);
  other.BlankRecord();
  other.AppendRecord();
  stale.PutStringByName("NAME", "second");
  // This handle opened the table when it held one record. It has to take up the new count before
  // judging whether 2 is in range; going by the old count it would append a third record.
  stale.UpdateRecord(2);
  EXPECT_EQ(stale.RecordCount(), 2);
  other.GoRecord(2);
  EXPECT_EQ(Name(other), "second");
}

TEST_F(DbfTable, AppendWhileHoldingARecordLockFailsAtOnce) {
  DBF_dBaseFld t(Make({Rec("a")}), true, true);
  t.GoRecord(1);
  ASSERT_TRUE(t.LockRecord());
  // The long timeout is what proves the point: if the append waited for the lock instead of
  // refusing, the test would hang for an hour. The refusal must also leave the record lock in
  // place and the count unchanged.
  t.SetAppendLockTimeout(std::chrono::hours(1));
  EXPECT_EQ(DbfErrorOf([&] { t.AppendRecord(); }), "Could not lock file " + t.FileName() + " for appending");
  EXPECT_EQ(t.LockCount(), 1);
  EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(DbfTable, DeleteAndRecallWriteTheFlagByte) {
  std::string path = Make({Rec("a"), Rec("d", 'D')});
  DBF_dBaseFld t(path, true, true);
  t.GoRecord(2);
  EXPECT_TRUE(t.IsDeleted());  // any non-blank byte is deleted
  t.GoRecord(1);
  EXPECT_FALSE(t.IsDeleted());
  t.DeleteRecord();
  // The first record starts right after the header, so HeaderLength is the offset of its deletion
  // byte. The file is read while the table is still open, so the flag has to be written by the
  // call itself and not at closing.
  EXPECT_EQ(testsupport::ReadBytes(path)[t.HeaderLength()], '*');
  t.RecallRecord();
  EXPECT_EQ(testsupport::ReadBytes(path)[t.HeaderLength()], ' ');
  EXPECT_EQ(t.RecordCount(), 2);
}

// Right after opening the current record is 0. An update of record 0 would append, so deletion has
// to refuse that number itself or it would add a record.
TEST_F(DbfTable, DeleteWithoutACurrentRecordDoesNotAppend) {
  DBF_dBaseFld t(Make({Rec("a")}), true, true);
  EXPECT_EQ(DbfErrorOf([&] { t.DeleteRecord(); }), "Record number 0 is not in table " + t.FileName());
  EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(DbfTable, NotifyCodesInOrder) {
  Recorder t(Make({Rec("a")}), true, true);
  t.SetAutoFlush(true);
  t.GoRecord(1);
  t.BlankRecord();
  t.AppendRecord();
  t.UpdateRecord(1);
  using E = std::vector<std::pair<int, std::int32_t>>;
  // The pairs are code and record number. The append reports 5, 7, 8 with the number of the new
  // record, 2, and the update reports the same three codes with 1. Changing a code or the order
  // breaks any override that relies on them.
  EXPECT_EQ(t.events, (E{{4, 1}, {6, 1}, {0, 1}, {5, 2}, {7, 2}, {8, 2}, {5, 1}, {7, 1}, {8, 1}}));
}

TEST_F(DbfTable, OutsideBufferReceivesReadsAndIsTheRecordOfWrites) {
  std::string path = Make({Rec("a"), Rec("b")});
  DBF_dBaseFld t(path, true, true);
  // The table works directly in this memory, so it must hold a full record, deletion byte
  // included, and stay alive until the buffer is taken back.
  std::vector<unsigned char> mine(static_cast<std::size_t>(t.RecordLength()), 0);
  t.SetRecordBuffer(mine.data());
  t.GoRecord(2);
  // Byte 0 is the deletion byte, so NAME occupies bytes 1 to 6.
  EXPECT_EQ(std::string(mine.begin() + 1, mine.begin() + 7), "b     ");
  std::memcpy(mine.data() + 1, "viaout", 6);
  t.AppendRecord();
  // Passing null returns the table to its own buffer, so the read of record 3 below shows what
  // reached the file and not what is still in mine.
  t.SetRecordBuffer(nullptr);
  EXPECT_FALSE(t.UsesOutsideBuffer());
  t.GoRecord(3);
  EXPECT_EQ(Name(t), "viaout");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.LastReadBuffer()) + 1, 6), "viaout");
}

TEST_F(DbfTable, FlushOfAMemoTableNeedsItsMemoFile) {
  // No field here is a memo; the version byte 0x83 alone makes the table require a memo file,
  // looked for beside it under the same name with the ending dbt.
  std::string path = WriteDbfTable(dir_.File("memo.dbf"), 0x83, kFields, {Rec("a")});
  DBF_dBaseFld t(path, true, true);
  EXPECT_EQ(DbfErrorOf([&] { t.FlushFile(); }), "File " + dir_.File("memo.dbt") + " could not be found");
  testsupport::WriteBytes(dir_.File("memo.dbt"), std::string(512, '\0'));
  EXPECT_EQ(DbfErrorOf([&] { t.FlushFile(); }), "no error");
}

TEST_F(DbfTable, ExclusiveOpenRefusesAndIsRefusedBySharers) {
  std::string path = Make({Rec("a")});
  {
    DBF_dBaseFld shared(path, true, true);
    EXPECT_EQ(DbfErrorOf([&] { DBF_dBaseFld x(path, false, true); }), "Access denied to file " + path);
  }
  // The sharing handle above is closed by the end of its block; while it was open, this open would
  // be refused too.
  DBF_dBaseFld exclusive(path, false, true);
  EXPECT_EQ(DbfErrorOf([&] { DBF_dBaseFld s(path, true, false); }), "Access denied to file " + path);
}

TEST_F(DbfTable, ReadOnlyTableNeverWritesItsHeader) {
  std::string path = Make({Rec("a")});
  std::string before = testsupport::ReadBytes(path);
  {
    DBF_dBaseFld t(path, true, false);
    t.GoRecord(1);
    EXPECT_THROW(t.UpdateRecord(1), EDbfError);
  }
  // Compared after the table is closed, so a header write at closing would be noticed as well.
  EXPECT_EQ(testsupport::ReadBytes(path), before);
}

TEST_F(DbfTable, TruncateNeedsFullAccess) {
  std::string path = Make({Rec("a"), Rec("b")});
  DBF_dBaseFld t(path, true, true);
  EXPECT_EQ(DbfErrorOf([&] { t.TruncateAt(100); }), "Truncate requires full access to file " + path);
  ASSERT_TRUE(t.LockWholeTable());
  // The cut falls right after record 1, which removes record 2 and the end mark. The whole-table
  // lock taken above is the full access the call demands.
  t.TruncateAt(static_cast<std::uint64_t>(t.HeaderLength() + t.RecordLength()));
  t.UnlockTable();
  // The count is read again from the shortened file before it is checked.
  t.RefreshHeader();
  EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(DbfTable, RenameReopensUnderTheNewName) {
  DBF_dBaseFld t(Make({Rec("a")}), true, true);
  t.RenameTo(dir_.File("moved.dbf"));
  EXPECT_EQ(t.FileName(), dir_.File("moved.dbf"));
  t.GoRecord(1);
  EXPECT_EQ(Name(t), "a     ");
  // The target folder does not exist, so the rename fails, and the message names the file as it
  // was before the attempt.
  EXPECT_EQ(DbfErrorOf([&] { t.RenameTo(dir_.File("no/such/dir.dbf")); }),
            "Error on Rename of file " + dir_.File("moved.dbf"));
}

}  // namespace
