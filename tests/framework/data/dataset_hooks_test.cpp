// What the framework asks of an adapter: the filter hook, the read-only
// refusal, and keeping the adapter's cursor on the current record.
#include <gtest/gtest.h>

#include "fixture.h"

namespace data {
namespace {

using testing::DefinePeople;
using testing::FillPeople;

class HookedTable : public MemTable {
 public:
  std::vector<std::string> filterCalls;  // "on:text" / "off:text", with the text stored at the time
  bool readOnly = false;
  int setToRecord = 0;

 protected:
  void InternalSetFilter(bool filtered, const std::string& text, FilterOptions options) override {
    filterCalls.push_back(std::string(filtered ? "on:" : "off:") + text + (options.caseInsensitive ? "/ci" : "") +
                          " was " + Filter());
  }
  bool GetCanModify() const override { return !readOnly; }
  void InternalSetToRecord(const RecordBuffer& buffer) override {
    ++setToRecord;
    MemTable::InternalSetToRecord(buffer);
  }
};

std::string Calls(HookedTable& t) {
  std::string out;
  for (const auto& c : t.filterCalls) out += (out.empty() ? "" : " | ") + c;
  t.filterCalls.clear();
  return out;
}

TEST(DataSetHooksTest, FilterPropertiesReachTheAdapterOnlyWhenTheyMatter) {
  HookedTable t;
  DefinePeople(t);
  t.SetFilter("ID > 1");
  t.SetFiltered(true);
  EXPECT_EQ(Calls(t), "");  // closed: only stored
  FillPeople(t, {"a", "b"});
  EXPECT_EQ(Calls(t), "on:ID > 1 was ID > 1");
  t.SetFiltered(true);
  EXPECT_EQ(Calls(t), "");  // unchanged: the adapter keeps what it built
  t.SetFilter("ID > 2");
  EXPECT_EQ(Calls(t), "on:ID > 2 was ID > 1");  // the old text is still stored during the call
  EXPECT_EQ(t.Filter(), "ID > 2");
  t.SetFilterOptions(FilterOptions{true, false});
  EXPECT_EQ(Calls(t), "on:ID > 2/ci was ID > 2");
  t.SetFiltered(false);
  EXPECT_EQ(Calls(t), "off:ID > 2/ci was ID > 2");
  t.SetFilter("ID > 3");
  EXPECT_EQ(Calls(t), "");  // not filtered: only stored
}

TEST(DataSetHooksTest, FilterChangesGoToTheFirstRecordAfterPosting) {
  HookedTable t;
  DefinePeople(t);
  FillPeople(t, {"a", "b", "c"});
  t.Last();
  t.Edit();
  t.FieldByName("NAME").SetAsString("C");
  t.SetFiltered(true);
  EXPECT_EQ(t.State(), DataSetState::Browse);
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 1);
  EXPECT_TRUE(t.Bof());
  EXPECT_EQ(t.Lookup("ID", {3}, "NAME"), Value("C"));
}

TEST(DataSetHooksTest, ReadOnlyAdapterRefusesChanges) {
  HookedTable t;
  DefinePeople(t);
  FillPeople(t, {"a"});
  t.readOnly = true;
  EXPECT_FALSE(t.CanModify());
  for (auto call : {&DataSet::Edit, &DataSet::Append, &DataSet::Insert, &DataSet::Delete}) {
    try {
      (t.*call)();
      ADD_FAILURE() << "allowed";
    } catch (const DatabaseError& e) {
      EXPECT_STREQ(e.what(), "Cannot modify a read-only dataset");
    }
  }
  EXPECT_EQ(t.State(), DataSetState::Browse);
}

TEST(DataSetHooksTest, CursorIsPutBackOnlyAfterItWasMovedAway) {
  HookedTable t;
  DefinePeople(t);
  FillPeople(t, {"a", "b", "c"});
  for (int i = 0; i < 5; ++i) t.Next();
  t.Prior();
  EXPECT_EQ(t.setToRecord, 1);  // once, after Next ran into the end
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);
  t.Lookup("ID", {3}, "NAME");
  t.Edit();
  EXPECT_EQ(t.setToRecord, 2);  // the lookup moved the cursor
  t.FieldByName("NAME").SetAsString("B");
  t.Post();
  t.Next();
  EXPECT_EQ(t.setToRecord, 2);
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 3);
  EXPECT_EQ(t.Lookup("ID", {2}, "NAME"), Value("B"));
}

}  // namespace
}  // namespace data
