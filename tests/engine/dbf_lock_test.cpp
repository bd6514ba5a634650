// Byte-range locks between handles: in one process (two objects, two open
// file descriptions or handles) and across processes (a child process holds
// the lock: forked here, on Windows this test program started again). The
// scenarios of DbfLockOpeners run once over each kind of second opener.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/dbf_os_fault.h"
#include "engine/dbf_table.h"
#include "tests/engine/dbf_table_fixture.h"

namespace {

const std::vector<dbf_layout::FieldSpec> kFields = {{"NAME", 'C', 6}};

// Writes records 1 to 10 and returns the path, so a successful append in the tests below becomes
// record 11.
std::string TenRecords(const testsupport::TempFolder& dir) {
  std::vector<std::string> records;
  for (int i = 1; i <= 10; ++i) records.push_back(DbfRecord(kFields, {"r" + std::to_string(i)}));
  return WriteDbfTable(dir.File("locks.dbf"), 0x03, kFields, records);
}

// LockRecord works on the current record, so the move comes first. The object stays on record n
// even when the lock is refused.
bool LockRecordOf(DBF_dBaseFld& t, std::int32_t n) {
  t.GoRecord(n);
  return t.LockRecord();
}

// What a child process takes on its own handle: the lock of a record, or the
// append byte (record 0).
struct Hold {
  // Zero is free to mean the append byte because record numbers start at 1; a plain Hold{}
  // therefore asks for that byte.
  std::int32_t record = 0;
};

bool TakeHold(DBF_dBaseFld& t, Hold hold) { return hold.record > 0 ? LockRecordOf(t, hold.record) : t.LockAppend(); }

// The second opener of a scenario: it opens the table on a handle of its
// own, takes the hold and keeps it until Release().
class Opener {
 public:
  virtual ~Opener() = default;
  virtual bool Held() const = 0;
  virtual void Release() = 0;
};

// Another handle in this process.
class InProcessHolder : public Opener {
 public:
  InProcessHolder(const std::string& path, Hold hold) : table_(path, true, true), held_(TakeHold(table_, hold)) {}
  bool Held() const override { return held_; }
  void Release() override {
    while (table_.LockCount() > 0) table_.UnlockTable();
  }

 private:
  DBF_dBaseFld table_;
  bool held_;
};

#ifdef _WIN32

// The child is this program started again with kChildVariable set to
// "<record> <report> <wait> <path>" and one test selected (the environments
// are set up only when a test is to run): before that test it opens the
// table, takes the hold, writes 1 or 0 to the inherited pipe handle <report>
// and keeps its handle on the table until the pipe <wait> ends.
constexpr const char* kChildVariable = "DBF_LOCK_TEST_HOLD";

class ChildRun : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* request = std::getenv(kChildVariable);
    // In an ordinary run the variable is not set, so this returns at once and the tests go on as
    // usual.
    if (!request) return;
    std::istringstream in(request);
    Hold hold;
    std::uintptr_t report = 0, wait = 0;
    std::string path;
    in >> hold.record >> report >> wait;
    // The path comes last and is read to the end of the line, so it may contain spaces. std::ws
    // drops the separator before it.
    std::getline(in >> std::ws, path);
    // Stays '0' if opening or locking throws, so the handler reports a refused hold and the parent
    // is not left waiting.
    char ok = '0';
    DWORD n = 0;
    try {
      DBF_dBaseFld t(path, true, true);
      ok = TakeHold(t, hold) ? '1' : '0';
      ::WriteFile(reinterpret_cast<HANDLE>(report), &ok, 1, &n, nullptr);
      // The read below blocks while the parent keeps its end open. The table is still in scope, so
      // the lock lasts exactly that long.
      char c;
      ::ReadFile(reinterpret_cast<HANDLE>(wait), &c, 1, &n, nullptr);
    } catch (...) {
      ::WriteFile(reinterpret_cast<HANDLE>(report), &ok, 1, &n, nullptr);
    }
    // Ends the child here, before the selected test can run in it.
    std::_Exit(0);
  }
};

// Registered during static initialization, before the tests start. GoogleTest takes ownership of
// the object and deletes it.
[[maybe_unused]] const auto* const kChildRun = ::testing::AddGlobalTestEnvironment(new ChildRun);

class ChildHolder : public Opener {
 public:
  ChildHolder(const std::string& path, Hold hold) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE report = nullptr, wait = nullptr;  // the child's ends
    if (!::CreatePipe(&up_, &report, &inherit, 0) || !::CreatePipe(&wait, &down_, &inherit, 0))
      throw std::runtime_error("CreatePipe");
    ::SetHandleInformation(up_, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(down_, HANDLE_FLAG_INHERIT, 0);
    char exe[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = std::string("\"") + exe + "\" --gtest_filter=DbfLock.ProtocolOffsets";
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    const std::string request = std::to_string(hold.record) + " " +
                                std::to_string(reinterpret_cast<std::uintptr_t>(report)) + " " +
                                std::to_string(reinterpret_cast<std::uintptr_t>(wait)) + " " + path;
    ::SetEnvironmentVariableA(kChildVariable, request.c_str());
    PROCESS_INFORMATION process = {};
    const BOOL started =
        ::CreateProcessA(exe, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
    ::SetEnvironmentVariableA(kChildVariable, nullptr);
    ::CloseHandle(report);
    ::CloseHandle(wait);
    if (!started) throw std::runtime_error("CreateProcess");
    ::CloseHandle(process.hThread);
    process_ = process.hProcess;
    char ok = 0;
    DWORD got = 0;
    held_ = ::ReadFile(up_, &ok, 1, &got, nullptr) && got == 1 && ok == '1';
  }
  ~ChildHolder() override { Release(); }
  bool Held() const override { return held_; }
  void Release() override {
    if (!process_) return;
    ::CloseHandle(down_);  // the child's wait ends
    ::WaitForSingleObject(process_, INFINITE);
    ::CloseHandle(process_);
    ::CloseHandle(up_);
    process_ = nullptr;
  }

 private:
  HANDLE up_ = nullptr;    // the child's reports, read here
  HANDLE down_ = nullptr;  // the child's wait, closed by Release
  HANDLE process_ = nullptr;
  bool held_ = false;
};

#else

// A forked child process that opens the table, takes the hold on its own
// handle, reports the result through a pipe and keeps its handle until
// Release().
class ChildHolder : public Opener {
 public:
  ChildHolder(const std::string& path, Hold hold) {
    if (pipe(up_) != 0 || pipe(down_) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      char ok = 0;
      try {
        DBF_dBaseFld t(path, true, true);
        ok = TakeHold(t, hold) ? 1 : 0;
        (void)!write(up_[1], &ok, 1);
        char c;
        (void)!read(down_[0], &c, 1);
      } catch (...) {
        (void)!write(up_[1], &ok, 1);
      }
      _exit(0);
    }
    char ok = 0;
    if (read(up_[0], &ok, 1) != 1) ok = 0;
    held_ = ok == 1;
  }
  ~ChildHolder() override { Release(); }
  bool Held() const override { return held_; }
  void Release() override {
    if (pid_ <= 0) return;
    char c = 0;
    (void)!write(down_[1], &c, 1);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    for (int fd : {up_[0], up_[1], down_[0], down_[1]}) close(fd);
  }

 private:
  int up_[2] = {-1, -1};
  int down_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool held_ = false;
};

#endif

// Each scenario runs once with the second opener in this process and once
// in a child process.
enum class Where { InProcess, Child };

std::unique_ptr<Opener> OpenElsewhere(Where where, const std::string& path, Hold hold) {
  if (where == Where::InProcess) return std::make_unique<InProcessHolder>(path, hold);
  return std::make_unique<ChildHolder>(path, hold);
}

class DbfLockOpeners : public ::testing::TestWithParam<Where> {};

TEST_P(DbfLockOpeners, ARecordLockExcludesTheSameRecordUntilReleased) {
  testsupport::TempFolder dir;
  std::string path = TenRecords(dir);
  const std::unique_ptr<Opener> other = OpenElsewhere(GetParam(), path, Hold{7});
  ASSERT_TRUE(other->Held());
  DBF_dBaseFld mine(path, true, true);
  EXPECT_FALSE(LockRecordOf(mine, 7));
  EXPECT_TRUE(LockRecordOf(mine, 8));
  mine.UnlockRange();
  other->Release();
  EXPECT_TRUE(LockRecordOf(mine, 7));
}

TEST_P(DbfLockOpeners, AppendSucceedsOnceTheOtherOpenerReleasesTheAppendByte) {
  testsupport::TempFolder dir;
  std::string path = TenRecords(dir);
  const std::unique_ptr<Opener> other = OpenElsewhere(GetParam(), path, Hold{});
  ASSERT_TRUE(other->Held());
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other->Release();
  });
  DBF_dBaseFld t(path, true, true);
  t.BlankRecord();
  t.PutStringByName("NAME", "after");
  EXPECT_NO_THROW(t.AppendRecord());  // waits within its two seconds
  releaser.join();
  EXPECT_EQ(t.RecNo(), 11);
}

INSTANTIATE_TEST_SUITE_P(BothOpeners, DbfLockOpeners, ::testing::Values(Where::InProcess, Where::Child),
                         [](const ::testing::TestParamInfo<Where>& info) {
                           return info.param == Where::InProcess ? std::string("InProcess") : std::string("Child");
                         });

TEST(DbfLock, ClosingAnotherHandleKeepsThisHandlesLock) {
  testsupport::TempFolder dir;
  std::string path = TenRecords(dir);
  DBF_dBaseFld holder(path, true, true);
  ASSERT_TRUE(LockRecordOf(holder, 3));
  { DBF_dBaseFld passer(path, true, false); }  // opened and closed in this process
  // With classic POSIX record locks, closing any descriptor of a file drops the process's locks on
  // it. Such locks also never conflict within one process, so another process has to show that
  // record 3 is still locked.
  ChildHolder child(path, Hold{3});
  EXPECT_FALSE(child.Held());
}

TEST(DbfLock, NestingAndOneRangePerObject) {
  testsupport::TempFolder dir;
  std::string path = TenRecords(dir);
  DBF_dBaseFld a(path, true, true);
  DBF_dBaseFld b(path, true, true);
  // The level goes 1, 2 with the repeat below, stays 2 through both refusals, then falls to 1 and
  // 0 with the unlocks.
  ASSERT_TRUE(LockRecordOf(a, 2));
  EXPECT_TRUE(a.LockRecord());  // the same range again: one more level
  EXPECT_EQ(a.LockCount(), 2);
  EXPECT_FALSE(LockRecordOf(a, 3));  // another range while one is held
  // The refused attempt left the object on record 3, so this moves it back.
  a.GoRecord(2);
  EXPECT_FALSE(a.LockAppend());
  a.UnlockRange();
  EXPECT_FALSE(LockRecordOf(b, 2));  // still held at level 1
  a.UnlockRange();
  EXPECT_EQ(a.LockCount(), 0);
  a.UnlockRange();  // nothing held: nothing happens
  EXPECT_TRUE(LockRecordOf(b, 2));
}

TEST(DbfLock, ExclusiveObjectNeverAsksTheSystem) {
  testsupport::TempFolder dir;
  std::string path = TenRecords(dir);
  DbfFaultOs counting;
  DbfOs* previous = DbfOs::Install(&counting);
  {
    DBF_dBaseFld t(path, false, true);
    // Armed after the open so that the lock and unlock calls of the steps below are counted. The
    // limit of 1000 is far above what they could make, so no fault is raised.
    counting.Arm({DbfOsOp::Lock, DbfOsOp::Unlock}, 1000, EIO);
    EXPECT_TRUE(LockRecordOf(t, 1));
    EXPECT_TRUE(LockRecordOf(t, 5));  // another range: still just counted
    EXPECT_TRUE(t.LockTable());
    t.BlankRecord();
    t.AppendRecord();
    while (t.LockCount() > 0) t.UnlockTable();
    EXPECT_EQ(counting.Calls(), 0);
  }
  // The previous layer goes back only after the table has closed, and before the local counting
  // object is destroyed.
  DbfOs::Install(previous);
}

TEST(DbfLock, TableLockCoversRecordsAndDelaysTheHeader) {
  testsupport::TempFolder dir;
  std::string path = TenRecords(dir);
  DBF_dBaseFld a(path, true, true);
  DBF_dBaseFld b(path, true, true);
  ASSERT_TRUE(a.LockTable());
  EXPECT_TRUE(a.TableLocked());
  EXPECT_FALSE(LockRecordOf(b, 4));
  EXPECT_TRUE(LockRecordOf(a, 4));  // a level of the table lock
  // Gives back only the level taken for record 4; the table lock itself stays for the append.
  a.UnlockRange();
  a.BlankRecord();
  a.AppendRecord();
  // Reads the count from the file itself, at byte 4 of the header, and so does not depend on what
  // the object keeps in memory.
  auto headerCount = [&] {
    std::string bytes = testsupport::ReadBytes(path);
    return dbf_layout::GetU32(reinterpret_cast<const unsigned char*>(bytes.data()) + 4);
  };
  EXPECT_EQ(headerCount(), 0u);  // written with the release
  a.UnlockTable();
  EXPECT_FALSE(a.TableLocked());
  // The ten records already in the file plus the appended one.
  EXPECT_EQ(headerCount(), 11u);
  EXPECT_TRUE(LockRecordOf(b, 4));
}

TEST(DbfLock, AppendWaitsForTheAppendByteAndNeverWritesWithoutIt) {
  testsupport::TempFolder dir;
  std::string path = TenRecords(dir);
  const std::size_t size = testsupport::ReadBytes(path).size();
  DBF_dBaseFld holder(path, true, true);
  ASSERT_TRUE(holder.LockAppend());
  DBF_dBaseFld t(path, true, true);
  // Shortens the wait, since the holder keeps the byte until the attempt has failed.
  t.SetAppendLockTimeout(std::chrono::milliseconds(50));
  t.BlankRecord();
  try {
    t.AppendRecord();
    FAIL() << "appended";
  } catch (const EDbfError& e) {
    EXPECT_EQ(std::string(e.what()), "Could not lock file " + path + " for appending");
  }
  // The failed append must leave no trace: same file size, same record count and no lock level
  // left behind.
  EXPECT_EQ(testsupport::ReadBytes(path).size(), size);
  EXPECT_EQ(t.RecordCount(), 10);
  EXPECT_EQ(t.LockCount(), 0);
  holder.UnlockTable();
  // The record is not blanked again, so the one prepared before the failure must still be ready to
  // append.
  t.AppendRecord();
  EXPECT_EQ(t.RecNo(), 11);
}

TEST(DbfLock, ProtocolOffsets) {
  testsupport::TempFolder dir;
  DBF_dBaseFld t(TenRecords(dir), true, true);
  const std::uint32_t h = static_cast<std::uint32_t>(t.HeaderLength());
  const std::uint32_t r = static_cast<std::uint32_t>(t.RecordLength());
  struct Case {
    TdbLokProtocol protocol;
    // Here h = 32 + 32 + 1 = 65 and r = 1 + 6 = 7, so record 7 gives 0x40000000 + 65 + 42 =
    // 0x4000006B under the first two protocols. Counted from base, each table length also takes in
    // the append byte: 0x40000000 + 0x3FFFFFFF is 0x7FFFFFFF, one past 0x7FFFFFFE.
    std::uint32_t base, append, tableLength, record7;
  } cases[] = {
      {TdbLokProtocol::Default, 0x40000000u, 0x7FFFFFFEu, 0x3FFFFFFFu, 0x40000000u + h + 6 * r},
      {TdbLokProtocol::FoxLock, 0x40000000u, 0x7FFFFFFEu, 0x3FFFFFFFu, 0x40000000u + h + 6 * r},
      {TdbLokProtocol::DB4Lock, 0x40000000u, 0xEFFFFFFFu, 0xB0000000u, 0xEFFFFFFFu - 8},
      {TdbLokProtocol::ClipLock, 1000000000u, 1000000000u, 1000000000u, 1000000007u},
  };
  for (const Case& c : cases) {
    t.SetLockProtocol(c.protocol);
    EXPECT_EQ(t.RecordLockBase(), c.base);
    EXPECT_EQ(t.AppendLockOffset(), c.append);
    EXPECT_EQ(t.TableLockLength(), c.tableLength);
    EXPECT_EQ(t.RecordLockOffset(7), c.record7);
    t.GoRecord(7);
    // The offset and length read next describe the range being held, so they mean nothing without
    // the lock.
    ASSERT_TRUE(t.LockRecord());
    EXPECT_EQ(t.LockOffset(), c.record7);
    EXPECT_EQ(t.LockLength(), 1u);
    // Releases the lock before the next pass changes the protocol, as the offsets differ between
    // them.
    t.UnlockRange();
  }
}

TEST(DbfLock, FailedUnlockIsReported) {
  testsupport::TempFolder dir;
  std::string path = TenRecords(dir);
  DbfFaultOs fault;
  DbfOs* previous = DbfOs::Install(&fault);
  {
    DBF_dBaseFld t(path, true, true);
    ASSERT_TRUE(LockRecordOf(t, 1));
    // Armed once the lock is held, so the first unlock after this point is the one that fails.
    fault.Arm({DbfOsOp::Unlock}, 1, EIO);
    try {
      t.UnlockRange();
      // Does not return from the test as FAIL would, so the previous system layer is still put
      // back below.
      ADD_FAILURE() << "unlocked";
    } catch (const EDbfError& e) {
      EXPECT_EQ(std::string(e.what()), "Error in Unlock of file " + path);
    }
    // Switched off before the table goes out of scope, so that closing it does not meet the fault.
    fault.Disarm();
  }
  DbfOs::Install(previous);
}

}  // namespace

namespace {

TEST(DbfLock, CloseAllUnlocksAndClosesEveryOpenFile) {
  testsupport::TempFolder dir;
  std::string path = TenRecords(dir);
  DBF_dBaseFld a(path, true, true);
  DBF_dBaseFld b(path, true, false);
  ASSERT_TRUE(LockRecordOf(a, 5));
  // A static call that is given neither object, yet it must reach both, the one holding a lock and
  // the read-only one.
  DBF_DiskFile::CloseAll();
  EXPECT_FALSE(a.IsOpen());
  EXPECT_FALSE(b.IsOpen());
  EXPECT_EQ(a.LockCount(), 0);
  DBF_dBaseFld c(path, true, true);
  // A level of 0 in the first object shows only its own bookkeeping. A new handle getting record 5
  // shows that the system lock is gone too.
  EXPECT_TRUE(LockRecordOf(c, 5));
}

}  // namespace
