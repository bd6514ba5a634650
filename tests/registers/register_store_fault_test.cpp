// Register writes under injected faults: for each write (a new register, a
// rewrite, a delete) and each kind of system call, the Nth call fails for
// N = 1, 2, … until the write completes. Each time, a write that failed has
// left both register files byte for byte as they were, no undo record
// behind, and says so in Russian; the write that completes leaves what a
// write without faults leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/dm_tables.h"
#include "engine/dbf_layout.h"
#include "engine/dbf_os_fault.h"
#include "registers/register_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_folder.h"

namespace {

using core::files::kHeaders;
using core::files::kRows;
using registers::RowInput;
using testsupport::Day;

// Both register files.
struct Stored {
  // Whole file contents, compared byte for byte by the defaulted equality.
  std::string head, rows;
  bool operator==(const Stored&) const = default;
};

// A file's bytes without the header's update date and change stamp, which
// the write sets from the clock.
std::string BytesWithoutClock(std::string bytes) {
  // The bounds checks let a file too short to hold these fields, even an empty one, through
  // without writing past its end.
  for (std::size_t at : {dbf_layout::kOffYear, dbf_layout::kOffMonth, dbf_layout::kOffDay})
    if (at < bytes.size()) bytes[at] = 0;
  for (std::size_t at = dbf_layout::kOffChangeStamp; at < dbf_layout::kOffChangeStamp + 4 && at < bytes.size(); ++at)
    bytes[at] = 0;
  return bytes;
}

// Whether text, the folder and file names taken out, holds no Latin letter.
bool AllRussian(std::string text, const std::string& dir) {
  // Paths and file names are Latin and may rightly appear in a message, so every occurrence goes
  // first. No name may be empty: find would match it at position 0 forever.
  for (const std::string& name : {dir, std::string(kHeaders), std::string(kRows), std::string(core::kUndoFile)})
    for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.erase(at, name.size());
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// One register operation under test. It runs once without faults for reference and then once per
// failing call, so run must do the same work each time it starts from the same files.
struct Write {
  const char* name;
  const char* failure;  // how its message begins
  std::function<void(registers::RegisterStore&)> run;
};

// One kind of system call to fail. The arm function is called afresh for each N, on a fault layer
// that has seen no calls yet.
struct Faults {
  const char* name;
  std::function<void(DbfFaultOs&, int nth)> arm;
};

// Starts each test from two registers, of three rows and two, so that rewriting or deleting
// register 1 has a neighbour whose header and rows must survive.
class RegisterStoreFaultTest : public ::testing::Test {
 protected:
  RegisterStoreFaultTest() {
    dm.BindTables(folder.Dir());
    dm.PointAtWorkingFiles();
    registers::RegisterStore store(dm);
    store.CreateRegister("0012", {.date = Day(2024, 3, 1), .comment = "Зарплата", .kvd = "1", .citizen = "Р"},
                         {{.lastName = "ИВАНОВ", .ncard = "40817810000000000001", .summa = 100, .vzs = 3},
                          {.lastName = "ПЕТРОВ", .summa = 200},
                          {.lastName = "СИДОРОВ", .summa = 300}});
    store.CreateRegister("0012", {.date = Day(2024, 3, 2), .comment = "Аванс", .citizen = "Н"},
                         {{.lastName = "КУЗНЕЦОВ", .summa = 50}, {.lastName = "ПОПОВ", .summa = 60}});
    // Taken after both registers are stored; every attempt starts again from these bytes.
    before = Read();
  }

  Stored Read() const {
    return {testsupport::ReadBytes(folder.Path(kHeaders)), testsupport::ReadBytes(folder.Path(kRows))};
  }
  void PutBack(const Stored& stored) {
    // Both tables are closed before their files are replaced, so that neither goes on working from
    // the earlier contents.
    dm.VD_HEAD.Close();
    dm.VD_DATABASE.Close();
    testsupport::WriteBytes(folder.Path(kHeaders), stored.head);
    testsupport::WriteBytes(folder.Path(kRows), stored.rows);
  }
  static Stored WithoutClock(const Stored& s) { return {BytesWithoutClock(s.head), BytesWithoutClock(s.rows)}; }

  testsupport::ProgramFolder folder;
  core::DmTables dm;
  Stored before;
};

// Four rows against the three stored in register 1, so the rewrite changes the number of rows as
// well as their contents.
const std::vector<RowInput> kNewRows = {
    {.lastName = "ВОЛКОВ", .firstName = "ОЛЕГ", .ncard = "40817810000000000009", .summa = 10, .vzs = 1},
    {.lastName = "ЗАЙЦЕВ", .summa = 20},
    {.lastName = "ЛИСИЦЫН", .summa = 30},
    {.lastName = "МЕДВЕДЕВ", .summa = 40}};

TEST_F(RegisterStoreFaultTest, AWriteThatFailsAtAnyCallLeavesTheRegistersAsTheyWere) {
  const std::vector<Write> writes = {
      {"new", "Реестр не сохранён: ",
       [](registers::RegisterStore& s) {
         s.CreateRegister("0012", {.date = Day(2024, 3, 1), .comment = "Премия", .citizen = "Р"}, kNewRows);
       }},
      {"rewrite", "Реестр не сохранён: ",
       [](registers::RegisterStore& s) {
         s.RewriteRegister(1, {.date = Day(2024, 3, 5), .comment = "Премия", .kvd = "2", .citizen = "Н"}, kNewRows);
       }},
      {"delete", "Реестр не удалён: ", [](registers::RegisterStore& s) { s.DeleteRegister(1); }},
  };
  const std::vector<Faults> faults = {
      {"write", [](DbfFaultOs& os, int nth) { os.Arm({DbfOsOp::Write}, nth, DbfDiskFullError()); }},
      {"flush", [](DbfFaultOs& os, int nth) { os.Arm({DbfOsOp::Flush}, nth, EIO); }},
      {"read", [](DbfFaultOs& os, int nth) { os.Arm({DbfOsOp::Read}, nth, EIO); }},
      {"open",
       [](DbfFaultOs& os, int nth) {
         os.Arm({DbfOsOp::Open, DbfOsOp::Create}, nth, EACCES);
       }},
      {"size", [](DbfFaultOs& os, int nth) { os.Arm({DbfOsOp::Size}, nth, EIO); }},
      {"lock",
       [](DbfFaultOs& os, int nth) {
         os.Arm({DbfOsOp::Lock, DbfOsOp::Unlock}, nth, EIO);
       }},
      {"close", [](DbfFaultOs& os, int nth) { os.Arm({DbfOsOp::Close}, nth, EIO); }},
  };
  for (const Write& write : writes) {
    PutBack(before);
    // The reference run, with no faults armed. Its clock bytes are blanked because later runs
    // happen at another time.
    registers::RegisterStore store(dm);
    write.run(store);
    const Stored after = WithoutClock(Read());
    for (const Faults& f : faults) {
      int failed = 0;
      // The loop ends only when a write completes without its fault having fired, that is, when N
      // has passed the last call of that kind. With 12 such calls, N = 13 would be the round that
      // breaks out.
      for (int nth = 1;; ++nth) {
        SCOPED_TRACE(std::string(write.name) + ", " + f.name + " call " + std::to_string(nth) + " fails");
        // Needed on every round, because a write can complete despite its fault and leave the
        // files changed.
        PutBack(before);
        DbfFaultOs os;
        bool completed = false;
        {
          const DbfOsInstalled installed(os);
          f.arm(os, nth);
          try {
            registers::RegisterStore faulty(dm);
            write.run(faulty);
            // Reached only if the write returned normally. RegisterWriteFailed is the one
            // exception caught, so a fault that surfaces as another type fails the test.
            completed = true;
          } catch (const registers::RegisterWriteFailed& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with(write.failure)) << message;
            EXPECT_TRUE(message.ends_with("Реестры в журнале остались такими, какими были.")) << message;
            EXPECT_TRUE(AllRussian(message, folder.Dir())) << message;
          }
          dm.VD_HEAD.Close();  // opened through os, which goes first
        }
        EXPECT_FALSE(std::filesystem::exists(folder.Path(core::kUndoFile)));
        if (completed) {
          EXPECT_EQ(WithoutClock(Read()), after);
          // A write may get over a fault that did fire. Its result must still equal the reference,
          // but later calls remain to be tried, so the loop goes on.
          if (!os.Fired()) break;
        } else {
          ++failed;
          ASSERT_TRUE(os.Fired());
          // Compared with the clock bytes included: after a failure even the update date and
          // change stamp must be the old ones.
          ASSERT_EQ(Read(), before);
        }
        // Bounds the otherwise endless loop should the fault keep firing at every N.
        ASSERT_LT(nth, 500) << "the write never completes";
      }
      // Guards against a test that passes while hardly testing: at least six different write calls
      // must have made the operation fail.
      if (std::string(f.name) == "write") EXPECT_GT(failed, 5) << write.name;
      std::printf("%s, failing %s calls: %d fault points, each left the registers as they were\n", write.name, f.name,
                  failed);
    }
  }
}

}  // namespace
