// The order in which a dataset fires its events, and change notifications.
#include <gtest/gtest.h>

#include "fixture.h"

namespace data {
namespace {

using testing::DefinePeople;
using testing::FillPeople;

// Wires every event of a dataset to one log line each, and unwires them
// when it goes, so that a dataset that outlives it (and fires BeforeClose
// when it is destroyed) does not write into a log that is gone.
struct EventLog {
  std::vector<std::string> lines;
  // Points at the event members inside the dataset, so the dataset must outlive the log. The tests
  // declare the table first, which makes the log go first.
  std::vector<DataSet::Event*> wired;

  explicit EventLog(DataSet& ds) {
    auto add = [this](DataSet::Event& e, const char* name) {
      // The state is read when the event fires, not when it is wired, so a line such as
      // "AfterPost:Browse" shows on which side of the state change the event falls. The handler
      // keeps the address of this log and of a string literal.
      e = [this, name](DataSet& d) { lines.push_back(std::string(name) + ":" + std::string(StateName(d.State()))); };
      wired.push_back(&e);
    };
    add(ds.BeforeOpen, "BeforeOpen");
    add(ds.AfterOpen, "AfterOpen");
    add(ds.BeforeClose, "BeforeClose");
    add(ds.AfterClose, "AfterClose");
    add(ds.BeforePost, "BeforePost");
    add(ds.AfterPost, "AfterPost");
    add(ds.BeforeDelete, "BeforeDelete");
    add(ds.AfterDelete, "AfterDelete");
    add(ds.BeforeScroll, "BeforeScroll");
    add(ds.AfterScroll, "AfterScroll");
    add(ds.BeforeInsert, "BeforeInsert");
    add(ds.AfterInsert, "AfterInsert");
    add(ds.BeforeEdit, "BeforeEdit");
    add(ds.AfterEdit, "AfterEdit");
    add(ds.BeforeCancel, "BeforeCancel");
    add(ds.AfterCancel, "AfterCancel");
    add(ds.BeforeRefresh, "BeforeRefresh");
    add(ds.AfterRefresh, "AfterRefresh");
    add(ds.OnNewRecord, "OnNewRecord");
  }
  // The handlers hold the address of this very object. A copy would receive no lines, yet its
  // destructor would unwire the events of the original.
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  ~EventLog() {
    for (DataSet::Event* e : wired) *e = nullptr;
  }

  // Joins the lines with blanks and empties the log, so the next expectation covers just the calls
  // made since this one.
  std::string Take() {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    lines.clear();
    return out;
  }
};

TEST(DataSetEventsTest, FireInOrderAroundEachCall) {
  MemTable t;
  DefinePeople(t);
  EventLog log(t);

  t.Open();
  EXPECT_EQ(log.Take(), "BeforeOpen:Inactive AfterOpen:Browse AfterScroll:Browse");
  t.Append();
  // The state turns to Insert between BeforeScroll and OnNewRecord. That is what lets an
  // OnNewRecord handler write defaults into the fields.
  EXPECT_EQ(log.Take(), "BeforeInsert:Browse BeforeScroll:Browse OnNewRecord:Insert AfterInsert:Insert AfterScroll:Insert");
  t.FieldByName("ID").SetAsInteger(1);
  t.Post();
  EXPECT_EQ(log.Take(), "BeforePost:Insert AfterPost:Browse");
  t.Edit();
  EXPECT_EQ(log.Take(), "BeforeEdit:Browse AfterEdit:Edit");
  t.Cancel();
  EXPECT_EQ(log.Take(), "BeforeCancel:Edit AfterCancel:Browse");
  // The table holds one row, so there is nowhere to go, yet both scroll events still fire.
  t.Next();
  EXPECT_EQ(log.Take(), "BeforeScroll:Browse AfterScroll:Browse");
  t.Refresh();
  EXPECT_EQ(log.Take(), "BeforeRefresh:Browse AfterRefresh:Browse");
  t.Delete();
  // The scroll away from the deleted row is announced inside the delete, and AfterScroll comes
  // last.
  EXPECT_EQ(log.Take(), "BeforeDelete:Browse BeforeScroll:Browse AfterDelete:Browse AfterScroll:Browse");
  t.Close();
  EXPECT_EQ(log.Take(), "BeforeClose:Browse AfterClose:Inactive");
}

TEST(DataSetEventsTest, LocateScrollsOnlyWhenItFinds) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"Ann", "Bob"});
  // Wired after the table is filled, so that opening and appending leave no lines.
  EventLog log(t);
  EXPECT_FALSE(t.Locate("NAME", Value("Zed")));
  EXPECT_EQ(log.Take(), "");
  EXPECT_TRUE(t.Locate("NAME", Value("Bob")));
  EXPECT_EQ(log.Take(), "BeforeScroll:Browse AfterScroll:Browse");
  // Lookup reads ID from another row without scrolling, so the log stays empty, unlike after the
  // Locate that found Bob.
  EXPECT_EQ(t.Lookup("NAME", {Value("Ann")}, "ID"), Value(1));
  EXPECT_EQ(log.Take(), "");
}

TEST(DataSetEventsTest, ABeforeEventThatThrowsAbortsTheCall) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"Ann"});
  // The exception passes through Delete to the caller before a row is removed.
  t.BeforeDelete = [](DataSet&) { throw DatabaseError("not now"); };
  EXPECT_THROW(t.Delete(), DatabaseError);
  EXPECT_EQ(t.RecordCount(), 1);
  t.BeforeEdit = [](DataSet&) { throw DatabaseError("no"); };
  EXPECT_THROW(t.Edit(), DatabaseError);
  EXPECT_EQ(t.State(), DataSetState::Browse);
}

TEST(DataSetEventsTest, OnNewRecordFillsDefaultsThatPostStores) {
  MemTable t;
  DefinePeople(t);
  t.OnNewRecord = [](DataSet& d) { d.FieldByName("NAME").SetAsString("new"); };
  t.Open();
  t.Append();
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "new");
  EXPECT_FALSE(t.Modified());  // defaults alone are not a change of the user's
  // Post stores the new record even though it does not count as modified.
  t.Post();
  EXPECT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "new");
}

TEST(DataSetEventsTest, AnOnNewRecordThatThrowsUndoesTheInsert) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"Ann"});
  // OnNewRecord runs when the dataset is already in Insert state, so a failure there has to lead
  // back to Browse and to the row that was current before.
  t.OnNewRecord = [](DataSet&) { throw DatabaseError("no defaults"); };
  EXPECT_THROW(t.Append(), DatabaseError);
  EXPECT_EQ(t.State(), DataSetState::Browse);
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "Ann");
  t.OnNewRecord = nullptr;
  t.Append();
  t.Post();
  // One row from FillPeople and one from the second Append: the failed Append left nothing behind.
  EXPECT_EQ(t.RecordCount(), 2);
}

// Records the notifications a data-aware control would receive.
struct Recorder : DataSetListener {
  std::vector<std::string> seen;
  void RecordChanged(DataSet&, const Field* f) override {
    // A null field means that the whole record may have changed, and is logged as "*".
    seen.push_back("record:" + (f ? f->FieldName() : std::string("*")));
  }
  void DataSetScrolled(DataSet&) override { seen.push_back("scrolled"); }
  void DataSetChanged(DataSet&) override { seen.push_back("changed"); }
  void StateChanged(DataSet& d) override { seen.push_back("state:" + std::string(StateName(d.State()))); }
  void LayoutChanged(DataSet&) override { seen.push_back("layout"); }
  std::string Take() {
    std::string out;
    for (const auto& s : seen) out += (out.empty() ? "" : " ") + s;
    seen.clear();
    return out;
  }
};

TEST(DataSetNotifyTest, ControlsHearEveryChange) {
  MemTable t;
  DefinePeople(t);
  Recorder r;
  t.AddListener(&r);
  t.Open();
  // Opening announces the layout before the state, with no separate "changed".
  EXPECT_EQ(r.Take(), "layout state:Browse");
  t.Append();
  t.FieldByName("NAME").SetAsString("Ann");
  t.Post();
  // Append gives the first two entries, the field write gives "record:NAME", and Post gives the
  // last two.
  EXPECT_EQ(r.Take(), "state:Insert changed record:NAME state:Browse changed");
  t.Append();
  t.FieldByName("NAME").SetAsString("Bob");
  t.Post();
  r.Take();
  t.First();
  t.Next();
  // From the second row, First is reported as a full change and the single step of Next as a
  // scroll.
  EXPECT_EQ(r.Take(), "changed scrolled");
  t.Edit();
  EXPECT_EQ(r.Take(), "state:Edit record:*");
  // The recorder is declared after the table and is destroyed before it, so it must be removed
  // while both exist. Cancel then goes unheard.
  t.RemoveListener(&r);
  t.Cancel();
  EXPECT_EQ(r.Take(), "");
}

TEST(DataSetNotifyTest, DisabledControlsHearOneChangeWhenEnabled) {
  MemTable t;
  DefinePeople(t);
  Recorder r;
  t.AddListener(&r);
  FillPeople(t, {"Ann", "Bob", "Cid"});
  r.Take();

  t.DisableControls();
  // Disabling nests: two calls here need two calls of EnableControls before notifications flow
  // again.
  t.DisableControls();
  EXPECT_TRUE(t.ControlsDisabled());
  // Three rows are visited, edited and posted, and all of it shrinks to a single "changed" once
  // the controls are enabled.
  for (t.First(); !t.Eof(); t.Next()) {
    t.Edit();
    t.FieldByName("SUM").SetAsFloat(1.5);
    t.Post();
  }
  t.EnableControls();
  EXPECT_EQ(r.Take(), "");  // still disabled once
  t.EnableControls();
  EXPECT_FALSE(t.ControlsDisabled());
  EXPECT_EQ(r.Take(), "changed");

  t.DisableControls();
  t.EnableControls();
  EXPECT_EQ(r.Take(), "");  // nothing happened, nothing to say

  t.DisableControls();
  t.Edit();
  t.EnableControls();
  // Since the state differs from the one at disabling, it is reported too, ahead of the general
  // change.
  EXPECT_EQ(r.Take(), "state:Edit changed");
  t.Cancel();
  r.Take();

  t.DisableControls();
  t.Close();
  t.Open();
  t.EnableControls();
  // The reopened dataset is in Browse state again, as it was when the controls were disabled, so
  // the layout alone is announced.
  EXPECT_EQ(r.Take(), "layout");
  t.EnableControls();  // unbalanced: ignored
  EXPECT_FALSE(t.ControlsDisabled());
  t.RemoveListener(&r);
}

}  // namespace
}  // namespace data
