// The navigation layer: skipping rules, the filter's bit set and its walks,
// the read-ahead window, Locate and the exact count.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/dbf_dataset_oem.h"
#include "engine/dbf_date.h"
#include "engine/dbf_errors.h"
#include "engine/dbf_expr_errors.h"
#include "engine/dbf_handler.h"
#include "tests/engine/dbf_table_fixture.h"

namespace {

using dbf_layout::FieldSpec;

// Drives table handles over small generated files and compares the position, the visible records
// and the counts with what the deletion flags and filters imply. A filter is evaluated in one walk
// that builds a set of records; later moves, counts and searches use that set, and FilterWalks
// tells how often it was built. Several tests open two handles on one file to separate a handle's
// own writes from those of others. The three fields and the flag byte make a record of 24 bytes, a
// size the block and window tests rely on.
const std::vector<FieldSpec> kFields = {{"NAME", 'C', 10}, {"FIRST", 'C', 8}, {"PID", 'N', 5}};

// Gives the text a numeric field stores, right-aligned. The number must fit the width: the
// subtraction is unsigned and would wrap for a longer one, so five places allow up to 99999.
std::string Num(int v, int width = 5) {
  std::string s = std::to_string(v);
  return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

// Writes a table of count records: NAME "N<i>", FIRST "F<i>", PID i;
// records for which deleted(i) holds carry the deletion flag.
template <typename Deleted>
std::string MakeTable(const testsupport::TempFolder& dir, int count, Deleted deleted,
                      const std::string& name = "T.DBF") {
  std::vector<std::string> records;
  // Counts from 1 as record numbers do, so in these tables PID equals the record number, and tests
  // use one for the other.
  for (int i = 1; i <= count; ++i)
    records.push_back(
        DbfRecord(kFields, {"N" + std::to_string(i), "F" + std::to_string(i), Num(i)}, deleted(i) ? '*' : ' '));
  return WriteDbfTable(dir.File(name), dbf_layout::kVersionDb3, kFields, records);
}

// The rule for deleted records is set before the handle is returned, so it holds from the first
// move on.
std::unique_ptr<DBFObject> Open(const std::string& path, bool acceptDeleted = false) {
  auto t = std::make_unique<DBFObject>(path, true, true);
  t->SetAcceptDeleted(acceptDeleted);
  return t;
}

// "EOF", "BOF", "EOF+BOF" or the record number, for readable failures.
std::string Where(const DBF_dBHandler& t) {
  // Both flags must be tested first; otherwise an empty view, which sets both, would be reported
  // as plain "EOF".
  if (t.IsEOF() && t.IsBOF()) return "EOF+BOF";
  if (t.IsEOF()) return "EOF";
  if (t.IsBOF()) return "BOF";
  return std::to_string(t.RecNo());
}

// Blanks the buffer first, so that FIRST, which is not set here, does not carry over text from the
// current record.
void Append(DBF_dBHandler& t, const std::string& name, int pid) {
  t.BlankRecord();
  t.PutStringByName("NAME", name);
  t.PutNumberByName("PID", pid);
  t.AppendRecord();
}

// Records 1 to 3 and 10 are deleted, which puts deleted runs at both ends of the file.
TEST(HandlerSkipping, DeletedRecordsAreSteppedOverButReadDirectly) {
  testsupport::TempFolder dir;
  auto t = Open(MakeTable(dir, 10, [](int i) { return i <= 3 || i == 10; }));
  t->GoRecord(kGoFirst);
  EXPECT_EQ(Where(*t), "4");
  // A move to a record number reads that record even if it is deleted; the next relative move
  // starts from 2 and steps over 3.
  t->GoRecord(2);
  EXPECT_EQ(Where(*t), "2");
  EXPECT_TRUE(t->IsDeleted());
  t->GoRecord(kGoNext);
  EXPECT_EQ(Where(*t), "4");
  t->GoRecord(kGoPrior);
  EXPECT_EQ(Where(*t), "BOF");
  t->GoRecord(kGoLast);
  EXPECT_EQ(Where(*t), "9");
  t->GoRecord(kGoNext);
  EXPECT_EQ(Where(*t), "EOF");
  // Takes effect with the next move, without opening the table again.
  t->SetAcceptDeleted(true);
  t->GoRecord(kGoFirst);
  EXPECT_EQ(Where(*t), "1");
}

TEST(HandlerSkipping, AnyNonBlankFlagCountsAsDeleted) {
  testsupport::TempFolder dir;
  const std::string path = dir.File("D.DBF");
  // Record 1 carries the flag 'D' instead of the usual '*'. Only a space marks a live record, so
  // the first visible one is 2.
  WriteDbfTable(path, dbf_layout::kVersionDb3, kFields,
                {DbfRecord(kFields, {"A", "", Num(1)}, 'D'), DbfRecord(kFields, {"B", "", Num(2)})});
  auto t = Open(path);
  t->GoRecord(kGoFirst);
  EXPECT_EQ(Where(*t), "2");
}

TEST(HandlerCount, ExactCountFollowsTheDeletionRuleAndTheFilter) {
  testsupport::TempFolder dir;
  auto t = Open(MakeTable(dir, 10, [](int i) { return i == 2 || i == 5 || i == 9; }));
  t->GoRecord(6);
  // Ten records less the three deleted ones.
  EXPECT_EQ(t->ExactRecordCount(), 7);
  EXPECT_EQ(Where(*t), "6");  // the current record is read again
  t->SetAcceptDeleted(true);
  EXPECT_EQ(t->ExactRecordCount(), 10);
  t->SetAcceptDeleted(false);
  t->SetFilterWanted(true);
  t->SetFilter("PID > 4", false, true);
  EXPECT_EQ(t->ExactRecordCount(), 4);  // 6 7 8 10
  // An empty table must be counted without an error; the result itself is not compared.
  Open(MakeTable(
           dir, 0, [](int) { return false; }, "E.DBF"))
      ->ExactRecordCount();
}

TEST(HandlerFilter, FilterSelectsAndTheSameFilterIsWalkedOnce) {
  testsupport::TempFolder dir;
  auto t = Open(MakeTable(dir, 20, [](int i) { return i == 4; }));
  t->SetFilterWanted(true);
  t->SetFilter("MOD(PID, 2) = 0", false, true);
  EXPECT_TRUE(t->FilterActive());
  EXPECT_EQ(t->FilterWalks(), 1);
  std::vector<int> seen;
  for (t->GoRecord(kGoFirst); !t->IsEOF(); t->GoRecord(kGoNext)) seen.push_back(t->RecNo());
  EXPECT_EQ(seen, (std::vector<int>{2, 6, 8, 10, 12, 14, 16, 18, 20}));  // 4 is deleted
  // The same text with the same options is recognised and the set is kept, so the number of walks
  // stays 1. Switching the filter off and on in between does not change that.
  t->SetFilter("MOD(PID, 2) = 0", false, true);
  EXPECT_EQ(t->FilterWalks(), 1);
  t->SetFilterWanted(false);
  t->SetFilterWanted(true);
  t->SetFilter("MOD(PID, 2) = 0", false, true);
  EXPECT_EQ(t->FilterWalks(), 1);
  t->SetFilter("MOD(PID, 2) = 0", true, true);  // other options: a new walk
  EXPECT_EQ(t->FilterWalks(), 2);
  t->GoRecord(kGoLast);
  EXPECT_EQ(Where(*t), "20");
  t->GoRecord(kGoPrior);
  EXPECT_EQ(Where(*t), "18");
  t->SetFilter("PID > 100", false, true);
  t->GoRecord(kGoFirst);
  EXPECT_EQ(Where(*t), "EOF+BOF");  // empty set
  // Empty text drops the filter, and the count is again the 20 records less the deleted one.
  t->SetFilter("", false, true);
  EXPECT_FALSE(t->FilterActive());
  EXPECT_EQ(t->ExactRecordCount(), 19);
}

// Runs of equal numbers (the rows of one register) and changes between them.
TEST(HandlerFilter, NumbersInRunsAreReadRightAcrossChanges) {
  testsupport::TempFolder dir;
  // The value 5 returns after 7 and after 12, so a number wrongly carried over from the record
  // before would let in or lose a record at a change.
  const int pids[] = {5, 5, 7, 7, 5, 5, 12, 5};
  std::vector<std::string> records;
  for (int pid : pids) records.push_back(DbfRecord(kFields, {"N", "F", Num(pid)}));
  auto t = Open(WriteDbfTable(dir.File("RUNS.DBF"), dbf_layout::kVersionDb3, kFields, records));
  t->SetFilterWanted(true);
  t->SetFilter("PID = 5", false, true);
  std::vector<int> seen;
  for (t->GoRecord(kGoFirst); !t->IsEOF(); t->GoRecord(kGoNext)) seen.push_back(t->RecNo());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 5, 6, 8}));
  // Only the two 7s and the 12 exceed 12 when doubled.
  t->SetFilter("PID * 2 > 12", false, true);
  EXPECT_EQ(t->ExactRecordCount(), 3);
}

TEST(HandlerFilter, BlankTextDropsTheFilterLikeEmptyText) {
  testsupport::TempFolder dir;
  auto t = Open(MakeTable(dir, 3, [](int) { return false; }));
  t->SetFilterWanted(true);
  t->SetFilter("PID = 2", false, true);
  // An assertion rather than an expectation: if the filter never worked, dropping it would prove
  // nothing.
  ASSERT_EQ(t->ExactRecordCount(), 1);
  t->SetFilter("   ", false, true);
  EXPECT_FALSE(t->FilterActive());
  EXPECT_EQ(t->ExactRecordCount(), 3);
  t->SetFilter("PID = 2", false, true);  // the dropped set is not reused
  // One walk for each time "PID = 2" was set; the blank text in between cost none.
  EXPECT_EQ(t->FilterWalks(), 2);
  EXPECT_EQ(t->ExactRecordCount(), 1);
}

TEST(HandlerFilter, WantedOffShowsAllAndKeepsTheSet) {
  testsupport::TempFolder dir;
  auto t = Open(MakeTable(dir, 5, [](int) { return false; }));
  t->SetFilter("PID = 3", false, true);  // not wanted: built, inactive
  EXPECT_FALSE(t->FilterActive());
  EXPECT_EQ(t->ExactRecordCount(), 5);
  t->SetFilterWanted(true);
  // The set was built while the filter was not wanted, so switching it on needs no second walk, as
  // the last check confirms.
  EXPECT_TRUE(t->FilterActive());
  EXPECT_EQ(t->ExactRecordCount(), 1);
  EXPECT_EQ(t->FilterWalks(), 1);
}

TEST(HandlerFilter, BadFiltersFailAndLeaveNoFilter) {
  testsupport::TempFolder dir;
  auto t = Open(MakeTable(dir, 3, [](int) { return false; }));
  t->SetFilterWanted(true);
  try {
    // The expression compiles but yields a number, so it is refused for the type of its result.
    t->SetFilter("PID", false, true);
    FAIL();
  } catch (const EDbfError& e) {
    EXPECT_STREQ(e.what(), "Filter expression must return boolean result");
  }
  EXPECT_FALSE(t->FilterActive());
  EXPECT_THROW(t->SetFilter("PID = ", false, true), EDbfExpression);
  EXPECT_FALSE(t->FilterActive());
  // An evaluation error on a record stops the walk; the text is not kept.
  EXPECT_THROW(t->SetFilter("1 / (PID - 2) > 0", false, true), EDbfExpression);
  EXPECT_FALSE(t->FilterActive());
  // Must fail again: if the text of the broken filter had been kept, this call would take it for
  // the current one and skip the walk.
  EXPECT_THROW(t->SetFilter("1 / (PID - 2) > 0", false, true), EDbfExpression);
}

TEST(HandlerFilter, OwnWritesJoinTheViewOthersOnlyAfterRebuild) {
  testsupport::TempFolder dir;
  const std::string path = MakeTable(dir, 5, [](int) { return false; });
  auto t = Open(path);
  auto other = Open(path);
  t->SetFilterWanted(true);
  // The asterisk matches whatever follows KEEP. The generated names are N1 to N5, so the set
  // starts out empty.
  t->SetFilter("NAME = 'KEEP*'", false, true);
  EXPECT_EQ(t->ExactRecordCount(), 0);

  // Becomes record 6. The handle tests its own new record against the filter and adds it to the
  // set without a walk.
  Append(*t, "KEEP1", 6);
  t->GoRecord(5);
  t->GoRecord(kGoNext);
  EXPECT_EQ(Where(*t), "6");

  // Record 7 matches too, but it was written through the other handle. The set of t does not know
  // it, so moving on from 6 reaches the end.
  Append(*other, "KEEP2", 7);
  t->GoRecord(6);
  t->GoRecord(kGoNext);
  EXPECT_EQ(Where(*t), "EOF");

  t->GoRecord(1);
  t->PutStringByName("NAME", "KEEP0");
  t->UpdateRecord(1);  // an update joins too
  t->GoRecord(6);
  t->PutStringByName("NAME", "GONE");
  t->UpdateRecord(6);  // and leaves
  t->RebuildFilter();
  // Only SetFilter and RebuildFilter have walked the file; the three writes through t changed the
  // set in place.
  EXPECT_EQ(t->FilterWalks(), 2);
  std::vector<int> seen;
  for (t->GoRecord(kGoFirst); !t->IsEOF(); t->GoRecord(kGoNext)) seen.push_back(t->RecNo());
  // The rebuild finds record 1, renamed to KEEP0, and record 7 from the other handle. Record 6 is
  // now GONE.
  EXPECT_EQ(seen, (std::vector<int>{1, 7}));
}

TEST(HandlerFilter, RecordFilterEventVetoesBeforeTheSet) {
  testsupport::TempFolder dir;
  auto t = Open(MakeTable(dir, 5, [](int) { return false; }));
  // While the event runs, RecNo() already gives the record being judged.
  t->SetRecordFilter([&] { return t->RecNo() != 2; });
  EXPECT_EQ(t->ExactRecordCount(), 5);  // not asked while disabled
  t->SetRecordFilterEnabled(true);
  EXPECT_EQ(t->ExactRecordCount(), 4);
  t->SetFilterWanted(true);
  t->SetFilter("PID < 4", false, true);
  // The filter admits 1 to 3 and the event takes out 2.
  EXPECT_EQ(t->ExactRecordCount(), 2);
}

// A clock one millisecond on at every reading, so that every header write
// carries a change stamp of its own; and one that stands still, so that two
// header writes can come out the same.
DbfTimestamp TickingClock() {
  // Kept across calls, so the stamps go on rising from one case to the next.
  static int ms = 0;
  ++ms;
  // Splits the counter into minutes, seconds and milliseconds: 61005 becomes 1 minute, 1 second
  // and 5 ms. The minutes wrap after an hour.
  return {2024, 5, 6, 10, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
}
DbfTimestamp StoppedClock() { return {2024, 5, 6, 10, 0, 0, 0}; }

// Right after the walk the count is the walk's own; after each kind of write
// it must be what reading the records through the set gives, and after a
// rebuild what the file holds. This handle's own writes are seen even when
// the header they write is the one the walk saw.
TEST(HandlerCount, TheWalksCountFollowsLaterWrites) {
  using Write = std::function<void(DBFObject & self, DBFObject & other)>;
  struct Case {
    const char* what;
    TdbDBFDate::Clock clock;
    Write write;
    // The count right after the write, before the set is built again. It starts at 9: PIDs 1 to 10
    // without the deleted record 3.
    std::int32_t expected;
    // The count once RebuildFilter has evaluated the records as the file then holds them.
    std::int32_t afterRebuild;
  };
  // Deletion flags are read from the file when counting, so a deletion through either handle shows
  // at once. Whether a record matches comes from the set: one that another handle appends, recalls
  // or changes counts as before until the rebuild.
  const std::vector<Case> cases = {
      {"nothing written", &TickingClock, [](DBFObject&, DBFObject&) {}, 9, 9},
      {"another handle deletes a match", &TickingClock,
       [](DBFObject&, DBFObject& other) {
         other.GoRecord(5);
         other.DeleteRecord();
       },
       8, 8},
      {"this handle deletes a match", &StoppedClock,
       [](DBFObject& self, DBFObject&) {
         self.GoRecord(5);
         self.DeleteRecord();
       },
       8, 8},
      {"this handle appends a match", &StoppedClock, [](DBFObject& self, DBFObject&) { Append(self, "NEW", 4); }, 10,
       10},
      {"another handle appends a match", &StoppedClock, [](DBFObject&, DBFObject& other) { Append(other, "NEW", 4); },
       9, 10},
      {"another handle recalls a deleted match", &TickingClock,
       [](DBFObject&, DBFObject& other) {
         other.GoRecord(3);
         other.RecallRecord();
       },
       9, 10},
      {"another handle makes a match fail", &TickingClock,
       [](DBFObject&, DBFObject& other) {
         other.GoRecord(6);
         other.PutNumberByName("PID", 99);
         other.UpdateRecord(6);
       },
       9, 8},
      {"the walk took deleted records in", &StoppedClock,
       [](DBFObject& self, DBFObject&) {
         // Builds the set while deleted records are accepted, so it holds ten records including 3.
         // With the rule switched back, the count must leave 3 out again and not repeat the walk's
         // ten.
         self.SetAcceptDeleted(true);
         self.RebuildFilter();
         self.SetAcceptDeleted(false);
       },
       9, 9},
  };
  for (const Case& c : cases) {
    // Set before the files are made and opened, so that the header writes of this case use its
    // clock.
    TdbDBFDate::SetClock(c.clock);
    testsupport::TempFolder dir;
    const std::string path = MakeTable(dir, 20, [](int i) { return i == 3; });
    auto self = Open(path);
    auto other = Open(path);
    other->GoRecord(20);
    other->UpdateRecord(20);  // the header as this clock has the engine write it
    self->SetFilterWanted(true);
    self->SetFilter("PID <= 10", false, true);
    // Parks the cursor on a known record, to show below that counting leaves the position alone.
    self->GoRecord(7);
    EXPECT_EQ(self->ExactRecordCount(), 9) << c.what;
    EXPECT_EQ(Where(*self), "7") << c.what;
    c.write(*self, *other);
    EXPECT_EQ(self->ExactRecordCount(), c.expected) << c.what;
    self->RebuildFilter();
    EXPECT_EQ(self->ExactRecordCount(), c.afterRebuild) << c.what;
  }
  // Removes the test clock, which is static and would otherwise stay in force for later tests.
  TdbDBFDate::SetClock(nullptr);
}

// Walks, counts and searches read the file in blocks of whole records: a
// table of several blocks, the last one short, meets every record once, the
// records on both sides of each block edge included.
TEST(HandlerScan, BlocksMeetEveryRecordOnce) {
  testsupport::TempFolder dir;
  const int perBlock = static_cast<int>(DBF_dBHandler::kScanBytes / 24);  // 24 bytes a record
  // Two full blocks and a short third one. PID has five places, so the count must stay below
  // 100000.
  const int count = 2 * perBlock + 123;
  const auto deleted = [](int i) { return i % 1000 == 1; };
  auto t = Open(MakeTable(dir, count, deleted));
  // Records 1, 1001, 2001 and so on are deleted, which makes (count - 1) / 1000 + 1 of them. For a
  // count of 2500 that is 2 + 1 = 3.
  EXPECT_EQ(t->ExactRecordCount(), count - (count - 1) / 1000 - 1);

  // The first and last record of each block. Apart from record 1, none of them may be one past a
  // multiple of 1000, or it would be deleted and the list of visible records below would be wrong.
  const std::vector<int> edges = {1, 2, perBlock, perBlock + 1, 2 * perBlock, 2 * perBlock + 1, count};
  std::string filter = "PID = 1001";  // deleted: never visible
  for (int n : edges) filter += " OR PID = " + std::to_string(n);
  t->SetFilterWanted(true);
  t->SetFilter(filter, false, true);
  std::vector<int> seen;
  for (t->GoRecord(kGoFirst); !t->IsEOF(); t->GoRecord(kGoNext)) seen.push_back(t->RecNo());
  const std::vector<int> visible(edges.begin() + 1, edges.end());  // record 1 is deleted
  EXPECT_EQ(seen, visible);
  EXPECT_EQ(t->ExactRecordCount(), static_cast<std::int32_t>(visible.size()));

  t->SetFilter("", false, true);
  for (int n : visible) {
    const std::string name = "N" + std::to_string(n);
    // Names are compared whole, so "N2" does not stop at "N20". The search begins after the start
    // record: n - 1 still finds n, while n itself no longer does, as each name occurs once.
    EXPECT_TRUE(t->LocateRecord("NAME", {name}, 0, false, false)) << name;
    EXPECT_EQ(Where(*t), std::to_string(n));
    EXPECT_TRUE(t->LocateRecord("NAME", {name}, n - 1, false, false)) << name << " after " << n - 1;
    EXPECT_EQ(Where(*t), std::to_string(n));
    EXPECT_FALSE(t->LocateRecord("NAME", {name}, n, false, false)) << name << " after " << n;
  }
}

// Random moves compared with a vector of the visible records, for each
// setting of the filter and of accept-deleted.
TEST(HandlerCursor, RandomMovesAgreeWithAModel) {
  testsupport::TempFolder dir;
  const int count = 60;
  // Deletes record 1 and every seventh, so the first record of the file is hidden unless deleted
  // records are accepted.
  const auto deleted = [](int i) { return i % 7 == 0 || i == 1; };
  const std::string path = MakeTable(dir, count, deleted);
  for (const bool filtered : {false, true}) {
    for (const bool acceptDeleted : {false, true}) {
      auto t = Open(path, acceptDeleted);
      t->SetFilterWanted(filtered);
      // Set in all four runs, but the filter takes part only when it is wanted; the model below
      // applies the same condition.
      t->SetFilter("MOD(PID, 3) <> 0 .AND. PID < 59", false, true);
      std::vector<int> visible;
      for (int i = 1; i <= count; ++i)
        if ((!deleted(i) || acceptDeleted) && (!filtered || (i % 3 != 0 && i < 59))) visible.push_back(i);
      // Seeds 0 to 3, one for each combination, so that a failing run can be repeated exactly.
      std::mt19937 rng(filtered * 2 + acceptDeleted);
      std::string model = "BOF";
      int current = 0;
      for (int step = 0; step < 400; ++step) {
        int move = std::uniform_int_distribution<int>(0, 4)(rng);
        // The model does not define next or prior from beyond either end, so next becomes first
        // and prior becomes last there.
        if ((move == 1 || move == 2) && (model == "EOF" || model == "BOF")) move = move == 1 ? 0 : 3;
        std::string what;
        switch (move) {
          case 0:
            t->GoRecord(kGoFirst);
            model = visible.empty() ? "EOF" : std::to_string(current = visible.front());
            what = "first";
            break;
          case 1: {
            t->GoRecord(kGoNext);
            // Finds the first visible record after the current one, even when a direct move has
            // landed on a hidden record. With 2, 4 and 5 visible and 3 current, next is 4.
            auto it = std::upper_bound(visible.begin(), visible.end(), current);
            model = it == visible.end() ? "EOF" : std::to_string(current = *it);
            what = "next";
            break;
          }
          case 2: {
            t->GoRecord(kGoPrior);
            // Finds the first visible record that is not before the current one; the one ahead of
            // it is the answer. With 2, 4 and 5 visible and 3 current this finds 4 and steps back
            // to 2. If nothing lies ahead, the move ends at BOF.
            auto it = std::lower_bound(visible.begin(), visible.end(), current);
            model = it == visible.begin() ? "BOF" : std::to_string(current = *--it);
            what = "prior";
            break;
          }
          case 3:
            t->GoRecord(kGoLast);
            model = visible.empty() ? "BOF" : std::to_string(current = visible.back());
            what = "last";
            break;
          default:
            // Picks from the whole file, hidden records included, so that relative moves also
            // start from places outside the view.
            current = std::uniform_int_distribution<int>(1, count)(rng);
            t->GoRecord(current);
            model = std::to_string(current);
            what = "goto " + model;
        }
        ASSERT_EQ(Where(*t), model) << what << " filtered=" << filtered << " deleted=" << acceptDeleted;
        if (model != "EOF" && model != "BOF") {
          // The position alone is not enough: the buffer must hold the record that RecNo() names.
          EXPECT_EQ(t->GetNumberByName("PID"), current);
        }
      }
    }
  }
}

TEST(HandlerWindow, ReadsAcrossWindowsAndFollowsOwnWrites) {
  testsupport::TempFolder dir;
  const int count = 3000;  // 24 bytes a record: several windows, the last one short
  auto t = Open(MakeTable(dir, count, [](int) { return false; }));
  t->SetReadAhead(true);
  // Reads the whole table in order, so each change from one window to the next is crossed, up to
  // the short last one.
  for (int i = 1; i <= count; ++i) {
    t->GoRecord(i);
    ASSERT_EQ(t->GetNumberByName("PID"), i);
  }
  t->GoRecord(2);
  t->PutStringByName("NAME", "CHANGED");
  t->UpdateRecord(2);
  // Leaves record 2 and returns, so that it is loaded anew. Bytes read ahead before the update
  // would still show the old name.
  t->GoRecord(1);
  t->GoRecord(2);
  EXPECT_EQ(t->GetStringByName("NAME"), "CHANGED   ");
  t->SetReadAhead(false);
  t->SetFilterWanted(true);
  t->SetFilter("MOD(PID, 7) = 0", false, true);
  // Every seventh PID up to 3000, which makes 428 records.
  EXPECT_EQ(t->ExactRecordCount(), count / 7);
  EXPECT_FALSE(t->ReadAhead());  // restored after the walk
}

// Six records with repeated and similar names for LocateRecord. Records 2 and 6 are identical in
// both text fields, 1 differs from them only by longer names, 4 is Cyrillic in Windows-1251 and 5
// is deleted.
class HandlerLocate : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::vector<std::string>> rows = {
        {"IVANOVA", "PETRA", Num(1)}, {"IVANOV", "PETR", Num(2)},
        {"IVANOV", "PAVEL", Num(3)},  {"\xC8\xC2\xC0\xCD\xCE\xC2", "\xCF\xB8\xD2\xD0", Num(4)},  // ИВАНОВ ПЁТР
        {"SIDOROV", "PETR", Num(5)},  {"IVANOV", "PETR", Num(6)}};
    std::vector<std::string> records;
    // Index 4 is record 5, SIDOROV, the only deleted one.
    for (std::size_t i = 0; i < rows.size(); ++i) records.push_back(DbfRecord(kFields, rows[i], i == 4 ? '*' : ' '));
    t_ = Open(WriteDbfTable(dir_.File("L.DBF"), dbf_layout::kVersionDb3, kFields, records));
  }

  // Returns the number of the record found as text, or "not found", so that both outcomes compare
  // in one line. The search starts after record start, with 0 meaning the beginning, and does not
  // depend on where the cursor stands.
  std::string Locate(const std::vector<std::optional<std::string>>& values, bool partial, bool ci, int start = 0,
                     const char* fields = "NAME; FIRST") {
    if (!t_->LocateRecord(fields, values, start, partial, ci)) return "not found";
    return std::to_string(t_->RecNo());
  }

  void ExpectLocateCases();

  testsupport::TempFolder dir_;
  std::unique_ptr<DBFObject> t_;
};

// Each case once comparing records in place and once through the cursor
// (a record veto that accepts everything forces the cursor walk).
TEST_F(HandlerLocate, WholeFieldsAndAPrefixOfTheLast) {
  for (const bool cursor : {false, true}) {
    SCOPED_TRACE(cursor ? "through the cursor" : "in place");
    t_->SetRecordFilter([] { return true; });
    t_->SetRecordFilterEnabled(cursor);
    ExpectLocateCases();
  }
}

TEST_F(HandlerLocate, VetoedRecordsAreNotFound) {
  // Record 2 is the first match, so with it vetoed the search must go on to its twin, 6.
  t_->SetRecordFilter([this] { return t_->RecNo() != 2; });
  t_->SetRecordFilterEnabled(true);
  EXPECT_EQ(Locate({"IVANOV", "PETR"}, false, false), "6");
}

// Runs in both modes with the same answers expected. IVANOVA in record 1 never matches IVANOV,
// because a prefix is allowed only for the last field named and only when partial is set.
void HandlerLocate::ExpectLocateCases() {
  EXPECT_EQ(Locate({"IVANOV", "PETR"}, false, false), "2");
  EXPECT_EQ(Locate({"IVANOV", "PE"}, false, false), "not found");
  EXPECT_EQ(Locate({"IVANOV", "PE"}, true, false), "2");  // NAME whole, FIRST as a prefix
  // FIRST would match by its prefix, but NAME has to match whole and IVAN is not IVANOV.
  EXPECT_EQ(Locate({"IVAN", "P"}, true, false), "not found");
  EXPECT_EQ(Locate({"ivanov", "pav"}, true, false), "not found");
  EXPECT_EQ(Locate({"ivanov", "pav"}, true, true), "3");
  EXPECT_EQ(Locate({"\xE8\xE2\xE0\xED\xEE\xE2", "\xEF\xB8"}, true, true), "4");          // иванов пё
  EXPECT_EQ(Locate({"\xE8\xE2\xE0\xED\xEE\xE2", "\xEF\xE5"}, true, true), "not found");  // пе is not пё
  EXPECT_EQ(Locate({"IVANOV", "PETR"}, false, false, 2), "6");                           // after the start record
  EXPECT_EQ(Locate({"SIDOROV", "PETR"}, false, false), "not found");                     // deleted
  // A missing value is compared as a blank field, and no record has a blank FIRST.
  EXPECT_EQ(Locate({"IVANOV", std::nullopt}, false, false), "not found");
  EXPECT_EQ(Locate({"PAVEL"}, false, false, 0, "FIRST"), "3");
  // The value is put through the field's own format before comparing, so "3.0" becomes "    3" and
  // equals the stored bytes.
  EXPECT_EQ(Locate({"3.0"}, false, false, 0, "PID"), "3");  // stored as the field stores it
  EXPECT_EQ(Where(*t_), "3");
}

TEST_F(HandlerLocate, TheFilterLimitsTheSearch) {
  t_->SetFilterWanted(true);
  // Record 2 matches but lies outside the set, so the search finds 6. With an empty set it finds
  // nothing.
  t_->SetFilter("PID > 2", false, true);
  EXPECT_EQ(Locate({"IVANOV", "PETR"}, false, false), "6");
  t_->SetFilter("PID > 100", false, true);
  EXPECT_EQ(Locate({"IVANOV", "PETR"}, false, false), "not found");
}

// A translating table holds OEM texts: letter case is found through the
// Windows page.
TEST(HandlerLocateOem, CaseInsensitiveSearchOfOemTexts) {
  testsupport::TempFolder dir;
  const std::string upper = dbf_oem::WinToOem("\xC8\xC2\xC0\xCD\xCE\xC2");  // ИВАНОВ
  const std::string lower = dbf_oem::WinToOem("\xE8\xE2\xE0\xED\xEE\xE2");  // иванов
  auto t = Open(WriteDbfTable(dir.File("O.DBF"), dbf_layout::kVersionDb3, kFields,
                              {DbfRecord(kFields, {"X", "", Num(1)}), DbfRecord(kFields, {upper, "", Num(2)})}));
  // Tells the handle that its texts are in the OEM page. The stored name is in capitals and the
  // search text in small letters, so only case folding can match them, both in place and through
  // the cursor.
  t->SetTranslation(true);
  for (const bool cursor : {false, true}) {
    t->SetRecordFilter([] { return true; });
    t->SetRecordFilterEnabled(cursor);
    EXPECT_TRUE(t->LocateRecord("NAME", {lower}, 0, false, true)) << cursor;
    EXPECT_EQ(Where(*t), "2");
  }
}

TEST_F(HandlerLocate, UnknownFieldFails) {
  try {
    Locate({"X"}, false, false, 0, "NOPE");
    FAIL();
  } catch (const EDbfError& e) {
    // The message names the table file as well as the field, the same form as for an unknown field
    // in a read.
    EXPECT_EQ(std::string(e.what()), "There is no field name " + t_->FileName() + "->NOPE");
  }
}

TEST_F(HandlerLocate, PutValuesInBufferEncodesAsTheFieldsStore) {
  // Filled with 'x' so that a byte the call leaves unwritten would show in the comparison.
  std::vector<unsigned char> buffer(static_cast<std::size_t>(t_->RecordLength()) + 1, 'x');
  // The names come in a different order from the fields of the table, and each value must still
  // land in its own place. FIRST, which is not named, and NAME, which has no value, both come out
  // blank.
  t_->PutValuesInBuffer(buffer.data(), "PID;NAME", {"7", std::nullopt});
  const std::string record(buffer.begin(), buffer.begin() + t_->RecordLength());
  EXPECT_EQ(record, DbfRecord(kFields, {"", "", Num(7)}));
  // The handle must be back on its own record buffer afterwards, or later puts would write into
  // the caller's memory.
  EXPECT_FALSE(t_->UsesOutsideBuffer());
}

}  // namespace
