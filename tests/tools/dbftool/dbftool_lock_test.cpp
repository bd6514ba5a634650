// Record locks across the process boundary, with dbftool as the other
// program: its edit holding a lock against a dataset of this process, and a
// dataset's shell holding one against another dbftool.
#include <gtest/gtest.h>

#include "tests/engine/dbf_dataset_fixture.h"
#include "tests/tools/dbftool/process.h"

namespace {

using dataset_test::ErrorOf;
using dataset_test::MakeTable;
using dataset_test::TempFolder;

// Checks that a record being edited in one process is refused to another, with this text as the
// refusal on both sides. A Child is a dbftool left running while the test goes on, and OpenAt
// gives a dataset inside the test process. Each test waits for the child's output before trying
// the lock, so the outcome does not depend on how fast the child starts.
constexpr const char* kLocked = "Record is locked by another user";

class DbfToolLock : public ::testing::Test {
 protected:
  void SetUp() override { MakeTable(folder_.File("t.dbf"), {{"NAME", 'C', 8}}, {{{"one"}}, {{"two"}}, {{"three"}}}); }
  std::unique_ptr<TDbfDataSet> OpenAt(std::int64_t recNo) { return dataset_test::OpenAt(folder_, "t.dbf", recNo); }

  TempFolder folder_;
};

TEST_F(DbfToolLock, AnEditHeldByAnotherProgramKeepsThisProcessOut) {
  tool_test::Child child({"edit", folder_.File("t.dbf"), "2", "NAME=deux", "--hold-ms", "1500"});
  // This line tells that the lock is held; trying earlier could find the record still free. The
  // checks up to Finish must fit within the 1500 ms hold.
  ASSERT_EQ(child.ReadErrorLine(), "locked");

  auto ds = OpenAt(2);
  EXPECT_EQ(ErrorOf([&] { ds->Edit(); }), kLocked);
  ds->SetRecNo(3);
  ds->Edit();  // another record is free
  ds->Cancel();

  // Waits for the child to end, after which record 2 can be edited and shows the new name.
  const tool_test::Result r = child.Finish();
  EXPECT_EQ(r.status, 0) << r.err;
  ds->SetRecNo(2);
  ds->Edit();
  EXPECT_EQ(ds->FieldByName("NAME").AsString(), "deux");
  ds->Cancel();
}

TEST_F(DbfToolLock, AShellEditKeepsAnotherProgramOutUntilPost) {
  tool_test::Child shell({"shell", folder_.File("t.dbf")});
  shell.Write("goto 1\nedit\nset NAME=uno\n");
  // One reply for each of the three commands. Reading them all makes sure the edit has taken
  // effect before the others try the record.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shell.ReadLine().find("error"), std::string::npos);

  const tool_test::Result refused = tool_test::Run({"edit", folder_.File("t.dbf"), "1", "NAME=x"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, std::string(kLocked) + "\n");
  auto ds = OpenAt(1);
  EXPECT_EQ(ErrorOf([&] { ds->Edit(); }), kLocked);

  shell.Write("post\n");
  // Reading the reply first ensures the post is done and the lock released before this process
  // edits.
  EXPECT_EQ(shell.ReadLine(), R"({"recno": 1, "bof": false, "eof": false, "state": "browse"})");
  ds->Edit();
  // The dataset was already on record 1 before the post, so Edit must have fetched the record
  // afresh.
  EXPECT_EQ(ds->FieldByName("NAME").AsString(), "uno");
  ds->Cancel();
  EXPECT_EQ(shell.Finish().status, 0);
}

}  // namespace
