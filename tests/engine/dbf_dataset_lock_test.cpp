// Record locks between datasets of one process, and what a failed Post keeps.
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/dbf_dataset.h"
#include "engine/dbf_os_fault.h"
#include "tests/engine/dbf_dataset_fixture.h"

namespace {

using dataset_test::ErrorOf;
using dataset_test::MakeTable;
using dataset_test::RawField;
using dataset_test::TempFolder;

// Two datasets on one three-record table compete for records within a single process. Edit takes
// the record's lock, and Post, Cancel, Close or Delete gives it up, so the tests alternate between
// the two and check who is refused, comparing the message text. The last test also puts a fault
// layer under the engine, to see what survives a write that fails.
constexpr const char* kLocked = "Record is locked by another user";

class DbfDataSetLock : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeTable(folder_.File("t.dbf"), {{"NAME", 'C', 8}}, {{{"one"}}, {{"two"}}, {{"three"}}});
  }
  std::unique_ptr<TDbfDataSet> OpenAt(std::int64_t recNo) { return dataset_test::OpenAt(folder_, "t.dbf", recNo); }

  TempFolder folder_;
};

TEST_F(DbfDataSetLock, TwoDatasetsExcludeEachOthersEditUntilPost) {
  auto first = OpenAt(2);
  auto second = OpenAt(2);
  first->Edit();
  first->FieldByName("NAME").SetAsString("deux");

  // The refused Edit leaves this dataset in Browse, so it can move to another record without a
  // Cancel.
  EXPECT_EQ(ErrorOf([&] { second->Edit(); }), kLocked);
  EXPECT_EQ(second->State(), data::DataSetState::Browse);
  second->SetRecNo(3);
  second->Edit();  // another record is free
  second->Cancel();

  first->Post();
  second->SetRecNo(2);
  second->Edit();
  EXPECT_EQ(second->FieldByName("NAME").AsString(), "deux");  // re-read at Edit
  EXPECT_EQ(ErrorOf([&] { first->Edit(); }), kLocked);
  second->Cancel();
  first->Edit();
  first->Cancel();
}

TEST_F(DbfDataSetLock, EditReadsTheRecordAgainFromTheFile) {
  auto first = OpenAt(1);
  auto second = OpenAt(1);
  second->Edit();
  second->FieldByName("NAME").SetAsString("uno");
  second->Post();
  EXPECT_EQ(first->FieldByName("NAME").AsString(), "one");  // not read yet
  first->Edit();
  EXPECT_EQ(first->FieldByName("NAME").AsString(), "uno");
  first->Cancel();
}

TEST_F(DbfDataSetLock, CloseAndDeleteReleaseTheLock) {
  auto first = OpenAt(1);
  auto second = OpenAt(1);
  first->Edit();
  // Close drops the unposted edit together with its lock; if the lock stayed, the Edit below would
  // throw.
  first->Close();
  second->Edit();
  second->Delete();
  first->SetUseDeleted(true);  // to reach the deleted record 1
  first->Open();
  EXPECT_EQ(first->RecNo(), 1);
  first->Edit();
  first->Cancel();
}

TEST_F(DbfDataSetLock, DeletingARecordAnotherDatasetEditsIsRefused) {
  auto editor = OpenAt(2);
  auto other = OpenAt(2);
  editor->Edit();
  editor->FieldByName("NAME").SetAsString("deux");
  EXPECT_EQ(ErrorOf([&] { other->Delete(); }), "Cannot delete the record");
  editor->Post();  // the edit is kept, and the record stays
  other->Refresh();
  other->Delete();
  EXPECT_EQ(RawField(folder_.File("t.dbf"), 2, 1), "deux    ");
  EXPECT_EQ(other->RecNo(), 3);

  editor->SetRecNo(3);
  editor->Edit();
  editor->Delete();  // its own edit does not stand in its way
  // Record 3 was the last and 2 is already deleted, so the cursor steps back to 1.
  EXPECT_EQ(editor->RecNo(), 1);
  other->SetRecNo(1);
  other->Edit();  // and the lock is gone
  other->Cancel();
}

TEST_F(DbfDataSetLock, AFailedPostKeepsTheEditAndTheLock) {
  DbfFaultOs fault;
  DbfOs::Install(&fault);
  auto first = OpenAt(2);
  auto second = OpenAt(2);
  first->Edit();
  first->FieldByName("NAME").SetAsString("deux");
  // The write under Post fails with EIO, so Post throws with the new text still only in the record
  // buffer.
  fault.Arm({DbfOsOp::Write}, 1, EIO);
  EXPECT_NE(ErrorOf([&] { first->Post(); }).find("Error writing to"), std::string::npos);
  fault.Disarm();
  EXPECT_EQ(first->State(), data::DataSetState::Edit);
  EXPECT_EQ(first->FieldByName("NAME").AsString(), "deux");
  EXPECT_EQ(ErrorOf([&] { second->Edit(); }), kLocked);

  // No second Edit is needed: state, text and lock were kept, so the same Post can simply be
  // repeated.
  first->Post();
  EXPECT_EQ(RawField(folder_.File("t.dbf"), 2, 1), "deux    ");
  second->Edit();
  second->Cancel();
  // Both datasets go while the layer they were opened through is still installed. The layer is a
  // local object, so it must be uninstalled before the test returns.
  first.reset();
  second.reset();
  DbfOs::Install(nullptr);
}

}  // namespace
