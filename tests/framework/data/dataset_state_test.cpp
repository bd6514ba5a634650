// The dataset's states and the errors each call raises outside them.
#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"

namespace data {
namespace {

using testing::DefinePeople;
using testing::FillPeople;

// Runs the call and returns the text of its DatabaseError, or "no error" if it returns normally,
// so a missing error shows up as a readable mismatch. Exceptions of other types pass through and
// fail the test.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const DatabaseError& e) {
    return e.what();
  }
  return "no error";
}

// An in-memory table whose storing can be made to fail, like a disk that is full.
class FailingTable : public MemTable {
 public:
  bool failPost = false;
  int cancels = 0;

 protected:
  void InternalPost(RecordBuffer& active) override {
    // Thrown before the base class stores anything, so a failed post leaves the row as it was.
    if (failPost) throw DatabaseError("disk full");
    MemTable::InternalPost(active);
  }
  // Counts how often the dataset asks the adapter to let go of what an edit took.
  void InternalCancel() override { ++cancels; }
};

TEST(DataSetStateTest, ClosedDatasetRefusesCursorCalls) {
  MemTable t;
  DefinePeople(t);
  const std::string closed = "Cannot perform this operation on a closed dataset";
  EXPECT_EQ(ErrorOf([&] { t.RecordCount(); }), closed);
  EXPECT_EQ(ErrorOf([&] { t.RecNo(); }), closed);
  EXPECT_EQ(ErrorOf([&] { t.First(); }), closed);
  EXPECT_EQ(ErrorOf([&] { t.Next(); }), closed);
  EXPECT_EQ(ErrorOf([&] { t.Edit(); }), closed);
  EXPECT_EQ(ErrorOf([&] { t.Append(); }), closed);
  EXPECT_EQ(ErrorOf([&] { t.Post(); }), closed);
  EXPECT_EQ(ErrorOf([&] { t.Delete(); }), closed);
  EXPECT_EQ(ErrorOf([&] { t.Locate("ID", Value(1)); }), closed);
  EXPECT_EQ(t.State(), DataSetState::Inactive);
  // Cancel and Close have nothing to do on a closed dataset and accept that silently, unlike the
  // cursor calls above.
  EXPECT_NO_THROW(t.Cancel());
  EXPECT_NO_THROW(t.Close());
}

TEST(DataSetStateTest, OpenDatasetRefusesDefinitionChanges) {
  MemTable t;
  DefinePeople(t);
  t.Open();
  const std::string open = "Cannot perform this operation on an open dataset";
  EXPECT_EQ(ErrorOf([&] { t.AddFieldDef("X", FieldType::Integer); }), open);
  EXPECT_EQ(ErrorOf([&] { t.AddCalcField("C", FieldType::Integer); }), open);
  t.Close();
  // Definitions can change again after Close. The name clashes with NAME because case is ignored,
  // and the message quotes the spelling that was passed in.
  EXPECT_EQ(ErrorOf([&] { t.AddFieldDef("name", FieldType::Integer); }), "Duplicate field name 'name'");
}

TEST(DataSetStateTest, WritesNeedEditOrInsert) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"Ann"});
  EXPECT_EQ(ErrorOf([&] { t.FieldByName("NAME").SetAsString("Bob"); }), "Dataset not in edit or insert mode");
  EXPECT_EQ(ErrorOf([&] { t.Post(); }), "Dataset not in edit or insert mode");
  t.FieldByName("NAME").readOnly = true;
  t.FieldByName("NAME").displayLabel = "Имя";
  // Without Edit the write would already fail on the state, as it does above, and the read-only
  // check would not be reached.
  t.Edit();
  // The message names the field by its display label, not by its field name.
  EXPECT_EQ(ErrorOf([&] { t.FieldByName("NAME").SetAsString("Bob"); }), "Field 'Имя' cannot be modified");
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "Ann");
}

TEST(DataSetStateTest, FieldNamesAreFoundWithoutRegardToCase) {
  MemTable t;
  DefinePeople(t);
  t.Open();
  // Comparing addresses shows that both spellings lead to the same Field object.
  EXPECT_EQ(&t.FieldByName("name"), &t.FieldByName("NAME"));
  EXPECT_EQ(t.FindField("NOPE"), nullptr);
  EXPECT_EQ(ErrorOf([&] { t.FieldByName("NOPE"); }), "Field 'NOPE' not found");
  EXPECT_EQ(ErrorOf([&] { t.GetFieldList("ID; NOPE"); }), "Field 'NOPE' not found");
  // The list is split at semicolons and the blanks around a name are dropped, so " ID " and "NAME"
  // give two fields.
  EXPECT_EQ(t.GetFieldList(" ID ;NAME").size(), 2u);
}

TEST(DataSetStateTest, DeclaredFieldsAreBoundAtOpen) {
  MemTable t;
  DefinePeople(t);
  Field& name = t.AddDataField("NAME", FieldType::String, 20);
  name.displayLabel = "Имя";
  t.Open();
  // Opening binds the declared object itself instead of creating another, so references and
  // settings made beforehand stay good.
  EXPECT_EQ(&t.FieldByName("NAME"), &name);
  // FieldNo is the place among the definitions, counted from 1: ID is 1 and NAME is 2.
  EXPECT_EQ(name.FieldNo(), 2);
  // Declaring one field does not hide the others: the remaining three definitions get fields too,
  // and NAME is not doubled.
  EXPECT_EQ(t.FieldCount(), 4);
  t.Close();

  MemTable missing;
  DefinePeople(missing);
  missing.AddDataField("GONE", FieldType::String, 5);
  EXPECT_EQ(ErrorOf([&] { missing.Open(); }), "Field 'GONE' not found");
  EXPECT_FALSE(missing.Active());

  MemTable clash;
  DefinePeople(clash);
  // The clash between a calculated field and a stored definition is found at Open, not here.
  clash.AddCalcField("SUM", FieldType::Float);
  EXPECT_EQ(ErrorOf([&] { clash.Open(); }), "Duplicate field name 'SUM'");
  EXPECT_FALSE(clash.Active());

  MemTable wrongType;
  DefinePeople(wrongType);
  wrongType.AddDataField("ID", FieldType::String, 5);
  // "expecting" carries the type of the declared field, "actual" the type of the definition.
  EXPECT_EQ(ErrorOf([&] { wrongType.Open(); }), "Type mismatch for field 'ID', expecting: String actual: Integer");
  EXPECT_FALSE(wrongType.Active());
}

TEST(DataSetStateTest, EditInsertPostCancelMoveBetweenStates) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"Ann"});
  EXPECT_EQ(t.State(), DataSetState::Browse);
  t.Edit();
  EXPECT_EQ(t.State(), DataSetState::Edit);
  // Edit alone does not count as a change; the first write to a field does.
  EXPECT_FALSE(t.Modified());
  t.FieldByName("NAME").SetAsString("Anna");
  EXPECT_TRUE(t.Modified());
  t.Cancel();
  EXPECT_EQ(t.State(), DataSetState::Browse);
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "Ann");

  t.Insert();
  EXPECT_EQ(t.State(), DataSetState::Insert);
  // An inserted record starts with null fields, not with a copy of the current row.
  EXPECT_TRUE(t.FieldByName("NAME").IsNull());
  t.Cancel();
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "Ann");
  EXPECT_EQ(t.RecordCount(), 1);
}

TEST(DataSetStateTest, MovingPostsModifiedRecordsAndCancelsUntouchedOnes) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"Ann", "Bob"});
  t.Edit();
  t.FieldByName("NAME").SetAsString("Anna");
  // Moving off a modified record posts it first, so "Anna" is stored without a call of Post.
  t.Next();
  EXPECT_EQ(t.State(), DataSetState::Browse);
  t.First();
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "Anna");

  t.Append();  // nothing written: moving drops it
  t.First();
  EXPECT_EQ(t.RecordCount(), 2);
}

TEST(DataSetStateTest, EditOnAnEmptyDatasetInserts) {
  MemTable t;
  DefinePeople(t);
  t.Open();
  EXPECT_TRUE(t.IsEmpty());
  // There is no row to edit, so Edit starts a new record instead of raising an error.
  t.Edit();
  EXPECT_EQ(t.State(), DataSetState::Insert);
  t.FieldByName("ID").SetAsInteger(5);
  t.Post();
  EXPECT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 5);
}

TEST(DataSetStateTest, DeleteOnEmptyDatasetFails) {
  MemTable t;
  DefinePeople(t);
  t.Open();
  EXPECT_EQ(ErrorOf([&] { t.Delete(); }), "Cannot perform this operation on an empty dataset");
}

TEST(DataSetStateTest, RequiredFieldsMustHaveAValue) {
  MemTable t;
  // The last argument makes the field required.
  t.AddFieldDef("ID", FieldType::Integer, 0, true);
  t.AddFieldDef("NAME", FieldType::String, 10);
  t.Open();
  t.Append();
  t.FieldByName("NAME").SetAsString("x");
  EXPECT_EQ(ErrorOf([&] { t.Post(); }), "Field 'ID' must have a value");
  // The check comes before anything is stored, and the record stays open in Insert state. Filling
  // in ID and posting again is enough.
  EXPECT_EQ(t.State(), DataSetState::Insert);
  t.FieldByName("ID").SetAsInteger(1);
  t.Post();
  EXPECT_EQ(t.RecordCount(), 1);
}

TEST(DataSetStateTest, FailedPostKeepsStateAndTypedValues) {
  FailingTable t;
  DefinePeople(t);
  FillPeople(t, {"Ann"});
  t.Edit();
  t.FieldByName("NAME").SetAsString("Anna");
  t.failPost = true;
  // The error leaves Post with the dataset still in Edit and the typed text in place, so the same
  // record can be posted again once the cause is gone.
  EXPECT_EQ(ErrorOf([&] { t.Post(); }), "disk full");
  EXPECT_EQ(t.State(), DataSetState::Edit);
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "Anna");
  EXPECT_EQ(t.cancels, 0);  // what Edit holds is not released by a failure
  t.failPost = false;
  t.Post();
  EXPECT_EQ(t.State(), DataSetState::Browse);
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "Anna");
}

TEST(DataSetStateTest, CloseAndDeleteWhileEditingReleaseWhatEditTook) {
  FailingTable t;
  DefinePeople(t);
  FillPeople(t, {"Ann", "Bob"});
  t.Edit();
  // Delete ends the running edit through InternalCancel first, which makes one call, and then
  // removes Ann, leaving Bob.
  t.Delete();
  EXPECT_EQ(t.cancels, 1);
  EXPECT_EQ(t.State(), DataSetState::Browse);
  EXPECT_EQ(t.RecordCount(), 1);
  t.Edit();
  t.FieldByName("NAME").SetAsString("changed");
  // Close drops the unsaved change: it cancels the edit, which raises the count from 1 to 2.
  t.Close();
  EXPECT_EQ(t.cancels, 2);
  EXPECT_EQ(t.State(), DataSetState::Inactive);
}

TEST(DataSetStateTest, FieldsOfClosedOrEmptyDatasetsReadNull) {
  MemTable t;
  DefinePeople(t);
  Field& calc = t.AddCalcField("C", FieldType::Integer);
  // A calculated field can be read before the dataset was ever opened, and is null then.
  EXPECT_TRUE(calc.IsNull());
  t.Open();
  EXPECT_TRUE(t.FieldByName("ID").IsNull());
  // Reading a null field through a typed getter gives 0 or an empty text and raises no error.
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 0);
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "");
  // Without rows the record number is 0, and both end marks are set.
  EXPECT_EQ(t.RecNo(), 0);
  EXPECT_TRUE(t.Eof());
  EXPECT_TRUE(t.Bof());
}

}  // namespace
}  // namespace data
