// Forward walks read the table in blocks: what they see of another process's
// writes, and that every other read (the re-read under an edit's lock among
// them) reads the record as stored. The writer is a forked child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/dbf_dataset.h"
#include "engine/dbf_os_fault.h"
#include "tests/engine/dbf_dataset_fixture.h"

namespace {

using dataset_test::MakeDataSet;
using dataset_test::MakeTable;
using dataset_test::Row;
using dataset_test::TempFolder;

// Records of 201 bytes: a walk's block of 256 KiB holds 1304 of them, and
// the blocks grow to that from the walk's start, so 3000 records take a
// dozen reads.
constexpr int kRecords = 3000;

std::string NameOf(int n) { return "r" + std::to_string(n); }

// Record n (the dataset of another process) gets NAME text, under its lock,
// as a second copy of the program would write it; true when the child says so.
bool WriteInAnotherProcess(const TempFolder& folder, int n, const std::string& text) {
  const pid_t pid = fork();
  if (pid == 0) {
    int status = 1;
    try {
      auto ds = MakeDataSet(folder, "t.dbf");
      ds->Open();
      ds->SetRecNo(n);
      ds->Edit();
      ds->FieldByName("NAME").SetAsString(text);
      ds->Post();
      status = ds->FieldByName("NAME").AsString() == text ? 0 : 1;
    } catch (...) {
    }
    _exit(status);
  }
  int status = -1;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class DbfWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<Row> rows;
    for (int n = 1; n <= kRecords; ++n) rows.push_back({{NameOf(n)}});
    MakeTable(folder_.File("t.dbf"), {{"NAME", 'C', 200}}, rows);
    ds_ = MakeDataSet(folder_, "t.dbf");
    ds_->Open();
  }
  std::string Name() { return ds_->FieldByName("NAME").AsString(); }
  // Next until record n is current.
  void WalkTo(int n) {
    while (!ds_->Eof() && ds_->RecNo() < n) ds_->Next();
    ASSERT_EQ(ds_->RecNo(), n);
  }

  TempFolder folder_;
  std::unique_ptr<TDbfDataSet> ds_;
};

TEST_F(DbfWalk, ReadsInBlocksAndSeesWritesMadeBeforeItReachedTheirBlock) {
  DbfFaultOs counting;
  const DbfOsInstalled installed(counting);
  ds_->Close();
  ds_->Open();
  counting.Arm({DbfOsOp::Read}, 1 << 30, EIO);  // counts, never fires
  ds_->First();
  ASSERT_EQ(Name(), NameOf(1));
  // Written while the walk stands in the first block: the third is not read yet.
  ASSERT_TRUE(WriteInAnotherProcess(folder_, 2900, "written meanwhile"));
  int records = 1;
  while (!ds_->Eof()) {
    const int n = static_cast<int>(ds_->RecNo());
    EXPECT_EQ(Name(), n == 2900 ? "written meanwhile" : NameOf(n)) << n;
    ds_->Next();
    ++records;
  }
  EXPECT_EQ(records, kRecords + 1);
  // A few growing blocks and the header reads at the end, not a read per record.
  EXPECT_LT(counting.Calls(), 20);
  ds_->Close();  // its file was opened through counting, which goes now
}

TEST_F(DbfWalk, EveryOtherMoveAndTheEditUnderLockReadTheStoredBytes) {
  ds_->First();
  WalkTo(10);
  // Records 11 and 12 lie in the block the walk holds.
  ASSERT_TRUE(WriteInAnotherProcess(folder_, 11, "changed 11"));
  ASSERT_TRUE(WriteInAnotherProcess(folder_, 12, "changed 12"));
  ds_->Next();
  ASSERT_EQ(ds_->RecNo(), 11);
  ds_->Edit();
  EXPECT_EQ(Name(), "changed 11");  // read again under the lock
  ds_->FieldByName("NAME").SetAsString("edited 11");
  ds_->Post();
  ds_->Next();
  EXPECT_EQ(Name(), "changed 12");  // the walk went on from a fresh read
  ds_->SetRecNo(11);
  EXPECT_EQ(Name(), "edited 11");
  ASSERT_TRUE(WriteInAnotherProcess(folder_, 10, "changed 10"));
  ds_->Prior();
  EXPECT_EQ(Name(), "changed 10");
}

}  // namespace
