// Fault loops: the Nth system call fails, for N = 1, 2, ... until the
// operation completes. Each failure must raise the documented message of the
// call that failed, and the table must still open and read afterwards.
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/dbf_os_fault.h"
#include "engine/dbf_table.h"
#include "tests/engine/dbf_table_fixture.h"

namespace {

// Makes system calls of the table engine fail on purpose and checks both the error raised and the
// file left behind. The fixture writes a two-record table, keeps its bytes and installs a fault
// layer in place of the engine's system calls. Most tests go through Loop, which restores the
// file, opens it, arms failure number n, runs the operation and then inspects the table with the
// faults off, until n exceeds the calls made. Opening and single file operations are armed by
// their own tests.
const std::vector<dbf_layout::FieldSpec> kFields = {{"NAME", 'C', 8}, {"QTY", 'N', 5}};

// The lock text is the one for appending, so it fits only operations whose lock is the append
// lock. A call without a case here yields a text that matches no real message, which makes the
// comparison fail.
std::string MessageFor(DbfOsOp op, const std::string& file) {
  switch (op) {
    case DbfOsOp::Open: return "Access denied to file " + file;
    case DbfOsOp::Read: return "Error on Read of file " + file;
    case DbfOsOp::Write: return "Error writing to " + file;
    case DbfOsOp::Size: return "Error getting FileSize for file " + file;
    case DbfOsOp::Flush: return "Error on Flush for file " + file;
    case DbfOsOp::Lock: return "Could not lock file " + file + " for appending";
    case DbfOsOp::Unlock: return "Error in Unlock of file " + file;
    default: return "unexpected call";
  }
}

// Every record of the table reads, and the names are as listed in order.
std::vector<std::string> Names(const std::string& path) {
  DBF_dBaseFld t(path, true, false);
  std::vector<std::string> names;
  for (t.GoRecord(kGoFirst); !t.IsEOF(); t.GoRecord(kGoNext)) names.push_back(std::string(t.RawView(1)));
  return names;
}

// The fault layer is a member and dies with the fixture, so TearDown must put the previous one
// back before that.
class DbfFault : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = WriteDbfTable(dir_.File("fault.dbf"), 0x03, kFields,
                          {DbfRecord(kFields, {"one", "    1"}), DbfRecord(kFields, {"two", "    2"})});
    pristine_ = testsupport::ReadBytes(path_);
    previous_ = DbfOs::Install(&fault_);
  }
  void TearDown() override { DbfOs::Install(previous_); }

  // Runs op on a fresh copy of the table with the Nth call of kinds failing,
  // for N = 1, 2, ... until op completes; check inspects the table afterwards.
  void Loop(std::initializer_list<DbfOsOp> kinds, const std::function<void(DBF_dBaseFld&)>& op,
            const std::function<void(bool failed)>& check) {
    // For an operation with four matching calls, rounds 1 to 4 each fail one and round 5
    // completes. The upper bound turns an operation that never completes into a test failure.
    for (int n = 1; n < 100; ++n) {
      SCOPED_TRACE("failing call " + std::to_string(n));
      // Undoes what the previous round left half done, so each failure starts from the same two
      // records.
      testsupport::WriteBytes(path_, pristine_);
      bool failed = false;
      {
        DBF_dBaseFld t(path_, true, true);
        t.SetAutoFlush(true);
        t.SetAppendLockTimeout(std::chrono::milliseconds(0));
        // Armed only after the table is open, so that call 1 is the first one made by the
        // operation itself.
        fault_.Arm(kinds, n, EIO);
        try {
          op(t);
        } catch (const EDbfError& e) {
          failed = true;
          EXPECT_TRUE(fault_.Fired());
          if (fault_.Fired()) {
            EXPECT_EQ(std::string(e.what()), MessageFor(fault_.FiredOp(), path_));
          }
        }
        bool fired = fault_.Fired();
        // Must come before the block ends: closing the table and the check that follows need
        // working calls.
        fault_.Disarm();
        // A failure that fired without raising an error does not end the loop; check then runs
        // with failed false. The final round returns here, so check is not called for it.
        if (!failed && !fired) return;  // the operation ran without reaching call n
      }
      check(failed);
    }
    FAIL() << "the operation never completed";
  }

  testsupport::TempFolder dir_;
  std::string path_;
  std::string pristine_;
  DbfFaultOs fault_;
  DbfOs* previous_ = nullptr;
};

// Open is absent because Loop opens the table before arming.
const auto kAllCalls = {DbfOsOp::Read, DbfOsOp::Write, DbfOsOp::Size, DbfOsOp::Flush, DbfOsOp::Lock, DbfOsOp::Unlock};

TEST_F(DbfFault, AppendEitherAddsTheRecordOrNothing) {
  Loop(
      kAllCalls,
      [](DBF_dBaseFld& t) {
        t.BlankRecord();
        t.PutStringByName("NAME", "three");
        t.AppendRecord();
        EXPECT_EQ(t.RecNo(), 3);
        EXPECT_EQ(t.LockCount(), 0);
      },
      [&](bool) {
        std::vector<std::string> names = Names(path_);
        // A call may fail after the record has reached the file, so two and three records are both
        // valid, but a third one must be complete.
        ASSERT_GE(names.size(), 2u);
        ASSERT_LE(names.size(), 3u);
        EXPECT_EQ(names[0], "one     ");
        EXPECT_EQ(names[1], "two     ");
        if (names.size() == 3) {
          EXPECT_EQ(names[2], "three   ");
        }
      });
}

TEST_F(DbfFault, AFailedAppendLeavesTheTableAsItWas) {
  // The record counts by the file's size: when the header cannot take the new
  // count, or the record cannot be forced to the disk, the record written
  // must go again, or a retry adds it twice. The failed release of the append
  // lock after a complete append is no failure of the append.
  Loop(
      kAllCalls,
      [](DBF_dBaseFld& t) {
        t.BlankRecord();
        t.PutStringByName("NAME", "three");
        try {
          t.AppendRecord();
        } catch (const EDbfError&) {
          EXPECT_EQ(t.RecordCount(), 2);
          throw;
        }
      },
      [&](bool failed) {
        if (failed) EXPECT_EQ(testsupport::ReadBytes(path_), pristine_);
      });
}

TEST_F(DbfFault, FailedAppendLeavesTheObjectUsable) {
  Loop(
      kAllCalls,
      [](DBF_dBaseFld& t) {
        t.BlankRecord();
        t.PutStringByName("NAME", "three");
        try {
          t.AppendRecord();
        } catch (const EDbfError&) {
          EXPECT_EQ(t.LockCount(), 0);  // the append byte is released after a failure
          EXPECT_LE(t.RecordCount(), 3);
          // Passed on so that Loop sees the failure and compares its message; swallowed here, the
          // round would count as a success.
          throw;
        }
      },
      [&](bool failed) {
        if (!failed) return;
        DBF_dBaseFld again(path_, true, true);
        again.BlankRecord();
        again.PutStringByName("NAME", "retry");
        again.AppendRecord();
        // The failed append may or may not have left its record, so only the last name is certain.
        EXPECT_EQ(Names(path_).back(), "retry   ");
      });
}

TEST_F(DbfFault, UpdateLeavesTheOldOrTheNewRecord) {
  Loop(
      kAllCalls,
      [](DBF_dBaseFld& t) {
        t.GoRecord(2);
        t.PutStringByName("NAME", "TWO");
        t.UpdateRecord(2);
      },
      [&](bool) {
        std::vector<std::string> names = Names(path_);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "one     ");
        EXPECT_TRUE(names[1] == "two     " || names[1] == "TWO     ") << names[1];
      });
}

TEST_F(DbfFault, ReadsReportTheirFailure) {
  // First, next, next visits records 1 and 2 and then the end. Nothing is written, so the table
  // must keep both records in every round.
  Loop(
      {DbfOsOp::Read, DbfOsOp::Size},
      [](DBF_dBaseFld& t) {
        t.GoRecord(kGoFirst);
        t.GoRecord(kGoNext);
        t.GoRecord(kGoNext);
        EXPECT_TRUE(t.IsEOF());
      },
      [&](bool) { EXPECT_EQ(Names(path_).size(), 2u); });
}

TEST_F(DbfFault, OpenReportsTheFailingCall) {
  // Loop cannot serve here, as the calls under test are made by the constructor.
  for (int n = 1; n < 20; ++n) {
    SCOPED_TRACE(n);
    fault_.Arm({DbfOsOp::Open, DbfOsOp::Read, DbfOsOp::Size}, n, EIO);
    try {
      DBF_dBaseFld t(path_, true, true);
      bool fired = fault_.Fired();
      fault_.Disarm();
      if (!fired) return;
    } catch (const EDbfError& e) {
      ASSERT_TRUE(fault_.Fired());
      EXPECT_EQ(std::string(e.what()), MessageFor(fault_.FiredOp(), path_));
    }
    fault_.Disarm();
  }
  FAIL() << "never opened";
}

}  // namespace

namespace {

TEST_F(DbfFault, DiskFileOperationsNameTheirFailure) {
  struct Case {
    DbfOsOp op;
    std::function<void(DBF_DiskFile&)> run;
    std::string message;
  } cases[] = {
      {DbfOsOp::Close, [&](DBF_DiskFile& f) { f.RenameTo(dir_.File("renamed.dbf")); },
       "Error in Close of file " + path_},
      {DbfOsOp::Truncate, [](DBF_DiskFile& f) { f.TruncateAt(0); }, "Error in Truncate of file " + path_},
      {DbfOsOp::Create, [](DBF_DiskFile& f) { f.CreateNew(); }, "Could not create file " + path_},
      {DbfOsOp::Size, [](DBF_DiskFile& f) { f.FileSize(); }, "Error getting FileSize for file " + path_},
      {DbfOsOp::Flush, [](DBF_DiskFile& f) { f.FlushFile(); }, "Error on Flush for file " + path_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testsupport::WriteBytes(path_, pristine_);
    DBF_DiskFile f(path_, false, true);
    f.OpenHandle();
    // The handle is already open, so the first call of the given kind belongs to the operation
    // under test.
    fault_.Arm({c.op}, 1, EIO);
    EXPECT_EQ(DbfErrorOf([&] { c.run(f); }), c.message);
    fault_.Disarm();
  }
}

}  // namespace
