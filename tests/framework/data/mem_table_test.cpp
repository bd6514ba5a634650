// The in-memory table: row order, deletion, record numbers, bookmarks,
// search, calculated fields and filtering through OnFilterRecord.
#include <gtest/gtest.h>

#include <random>

#include "fixture.h"

namespace data {
namespace {

using testing::DefinePeople;
using testing::FillPeople;
using testing::Ids;

// Describes the cursor in one short text: the current ID, or "empty", followed by the end marks
// that are set. "1 eof" means on row 1 with Eof raised.
std::string Where(DataSet& t) {
  return (t.IsEmpty() ? std::string("empty") : t.FieldByName("ID").AsString()) + (t.Bof() ? " bof" : "") +
         (t.Eof() ? " eof" : "");
}

TEST(MemTableTest, InsertGoesBeforeTheCurrentRowAppendToTheEnd) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"a", "b"});
  t.Next();  // on 2
  // The rows go from 1,2 to 1,9,2, so the new row takes record number 2. The later Append adds 7
  // at the end, wherever the cursor stands.
  t.Insert();
  t.FieldByName("ID").SetAsInteger(9);
  t.Post();
  EXPECT_EQ(Where(t), "9");
  EXPECT_EQ(t.RecNo(), 2);
  t.Append();
  t.FieldByName("ID").SetAsInteger(7);
  t.Post();
  EXPECT_EQ(Ids(t), "1,9,2,7");
}

TEST(MemTableTest, DeleteMovesOnOrStepsBackAtTheEnd) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"a", "b", "c"});
  t.Next();
  t.Delete();
  // With 2 gone from 1,2,3 the next row moves up: 3 is current and has record number 2.
  EXPECT_EQ(Where(t), "3");
  EXPECT_EQ(t.RecNo(), 2);
  t.Delete();  // the last one: step back, end mark kept
  EXPECT_EQ(Where(t), "1 eof");
  EXPECT_EQ(t.RecNo(), 1);
  t.Delete();
  EXPECT_EQ(Where(t), "empty bof eof");
  EXPECT_EQ(t.RecNo(), 0);
  EXPECT_EQ(t.RecordCount(), 0);
}

TEST(MemTableTest, RecNoAndSetRecNoCountRowsInOrder) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"a", "b", "c", "d"});
  t.Last();
  EXPECT_EQ(t.RecNo(), 4);
  t.SetRecNo(2);
  EXPECT_EQ(Where(t), "2");
  // Numbers outside the range are brought back into it instead of raising an error: with four rows
  // 99 leads to row 4, and 0 to row 1.
  t.SetRecNo(99);  // beyond the end: the last row
  EXPECT_EQ(Where(t), "4");
  t.SetRecNo(0);
  EXPECT_EQ(Where(t), "1");
}

TEST(MemTableTest, BookmarksSurviveInsertsAndFailForDeletedRows) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"a", "b", "c"});
  t.Next();
  const Bookmark b = t.GetBookmark();
  EXPECT_TRUE(t.BookmarkValid(b));
  t.First();
  t.Insert();
  // Posting an untouched insert stores a row with null fields, here in front of row 1.
  t.Post();
  t.Last();
  t.GotoBookmark(b);
  EXPECT_EQ(Where(t), "2");
  // The bookmark stands for the row and not for its position: the row with ID 2 was second and is
  // third after the insert.
  EXPECT_EQ(t.RecNo(), 3);
  t.Delete();
  EXPECT_THROW(t.GotoBookmark(b), DatabaseError);
  // A text that was never a bookmark raises the same kind of error as the bookmark of a deleted
  // row.
  EXPECT_THROW(t.GotoBookmark("junk"), DatabaseError);
  EXPECT_EQ(t.CompareBookmarks("", ""), 0);
  // An empty bookmark compares as lower than a real one, and two empty ones are equal.
  EXPECT_EQ(t.CompareBookmarks("", b), -1);
  EXPECT_EQ(t.CompareBookmarks(b, ""), 1);
}

TEST(MemTableTest, LocateMatchesDisplayTextsWithItsOptions) {
  MemTable t;
  t.AddFieldDef("ID", FieldType::Integer);
  t.AddFieldDef("LAST_NAME", FieldType::String, 20);
  t.AddFieldDef("FIRST_NAME", FieldType::String, 20);
  t.AddFieldDef("BORN", FieldType::Date);
  t.AddFieldDef("SUM", FieldType::Float);
  t.Open();
  const Date d1 = *Date::FromYmd(1990, 5, 1);
  t.AppendRecord({1, "Иванов", "Пётр", d1, 10.5});
  t.AppendRecord({2, "ИВАНОВ", "Иван  ", d1, 3});
  t.AppendRecord({3, "Ivanov", "Ivan", Value(), 0.0});
  t.AppendRecord({4, "Ёлкин", "Ян", Value(), 0.0});

  // One search: the values pair up with the names in the field list. For "иванов" and "ив" with
  // both options on, row 1 matches on the last name but "Пётр" does not begin with "ив", so row 2
  // is found.
  struct Case {
    const char* fields;
    std::vector<Value> values;
    bool ci, partial;
    int expectedId;  // 0: not found
  } cases[] = {
      {"LAST_NAME", {"ИВАНОВ"}, false, false, 2},
      {"LAST_NAME", {"иванов"}, false, false, 0},
      {"LAST_NAME", {"иванов"}, true, false, 1},
      {"LAST_NAME", {"Иван"}, false, false, 0},
      {"LAST_NAME", {"Иван"}, false, true, 1},
      {"LAST_NAME;FIRST_NAME", {"иванов", "ив"}, true, true, 2},
      {"LAST_NAME;FIRST_NAME", {"иван", "иван"}, true, true, 0},  // only the last field is a prefix
      {"FIRST_NAME", {"Иван"}, false, false, 2},                  // trailing blanks ignored
      {"LAST_NAME", {"ёлкин"}, true, false, 4},
      {"LAST_NAME", {"IVANOV"}, true, false, 3},
      {"SUM", {3}, false, false, 2},
      {"SUM", {"10.5"}, false, false, 1},
      {"BORN", {d1}, false, false, 1},
      {"BORN", {"01.05.1990"}, false, false, 1},
      {"ID;LAST_NAME", {3, "Ivanov"}, false, false, 3},
      {"LAST_NAME", {""}, false, true, 1},
  };
  for (const auto& c : cases) {
    // Starting on the last row shows that Locate searches from the first row, not onward from the
    // current one. It also makes ID 4 the row that must stay current when nothing is found.
    t.Last();
    const bool found = t.Locate(c.fields, c.values, LocateOptions{c.ci, c.partial});
    const std::string label = std::string(c.fields) + " = " + DebugText(c.values[0]);
    EXPECT_EQ(found, c.expectedId != 0) << label;
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), found ? c.expectedId : 4) << label << ": moved when not found";
  }
  // Two field names with one value is an error, not a search that finds nothing. The same holds
  // for a text that cannot be read as the integer the field needs.
  EXPECT_THROW(t.Locate("ID;LAST_NAME", std::vector<Value>{1}), DatabaseError);
  EXPECT_THROW(t.Locate("ID", Value("abc")), DatabaseError);
}

TEST(MemTableTest, LookupDoesNotMoveAndComputesCalculatedResults) {
  MemTable t;
  DefinePeople(t);
  t.AddCalcField("TWICE", FieldType::Integer);
  // Runs for the record being calculated, so a lookup result gets its own TWICE without becoming
  // the current row.
  t.OnCalcFields = [](DataSet& d) { d.FieldByName("TWICE").SetAsInteger(d.FieldByName("ID").AsInteger() * 2); };
  FillPeople(t, {"Ann", "Bob", "Cid"});
  t.Next();
  EXPECT_EQ(t.Lookup("NAME", {"Cid"}, "ID"), Value(3));
  // Calculated from the row that was found, 3 * 2, although the current row is 2.
  EXPECT_EQ(t.Lookup("NAME", {"Cid"}, "TWICE"), Value(6));
  EXPECT_EQ(t.LookupValues("ID", {1}, "NAME;TWICE"), (std::vector<Value>{"Ann", 2}));
  EXPECT_TRUE(t.Lookup("NAME", {"cid"}, "ID").IsNull());  // exact and case-sensitive
  // When no row matches, LookupValues returns an empty list, while Lookup returns a null value.
  EXPECT_TRUE(t.LookupValues("NAME", {"Zed"}, "ID").empty());
  EXPECT_EQ(Where(t), "2");
  // The calculated value of the current row is intact after the lookups: 2 * 2.
  EXPECT_EQ(t.FieldByName("TWICE").AsInteger(), 4);
  t.Next();  // the cursor was put back: Next goes on from 2
  EXPECT_EQ(Where(t), "3");
}

TEST(MemTableTest, LookupWhileEditingKeepsTheEdit) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"Ann", "Bob"});
  t.Edit();
  t.FieldByName("NAME").SetAsString("Anna");
  // The lookup reads row 2 while row 1 is being edited. The typed "Anna" must survive it, and Post
  // must then write to row 1, not to the row the lookup visited.
  EXPECT_EQ(t.Lookup("ID", {2}, "NAME"), Value("Bob"));
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "Anna");
  t.Post();
  EXPECT_EQ(Ids(t), "1,2");
  t.First();
  EXPECT_EQ(t.FieldByName("NAME").AsString(), "Anna");
}

TEST(MemTableTest, CalculatedFieldsFollowTheCurrentRecord) {
  MemTable t;
  DefinePeople(t);
  t.AddCalcField("MARK", FieldType::Integer);
  std::vector<DataSetState> statesSeen;
  t.OnCalcFields = [&](DataSet& d) {
    // Collected here and compared after the run, to show that the handler is called in CalcFields
    // state, which is what allows it to write MARK.
    statesSeen.push_back(d.State());
    d.FieldByName("MARK").SetAsInteger(d.FieldByName("NAME").AsString() == "*" ? 1 : 0);
    EXPECT_THROW(d.FieldByName("NAME").SetAsString("x"), DatabaseError);  // stored fields stay read-only here
  };
  FillPeople(t, {"*", ""});
  EXPECT_EQ(t.FieldByName("MARK").AsInteger(), 1);
  // Without a stored definition the field number is 0, whereas Index counts all fields from 0 and
  // puts MARK after the four stored ones.
  EXPECT_EQ(t.FieldByName("MARK").FieldNo(), 0);
  EXPECT_EQ(t.FieldByName("MARK").Index(), 4);
  t.Next();
  EXPECT_EQ(t.FieldByName("MARK").AsInteger(), 0);
  t.Edit();
  t.FieldByName("NAME").SetAsString("*");  // recomputed while editing
  EXPECT_EQ(t.FieldByName("MARK").AsInteger(), 1);
  t.Cancel();
  // Cancel brings back the stored empty name, and the mark is calculated anew from it.
  EXPECT_EQ(t.FieldByName("MARK").AsInteger(), 0);
  for (DataSetState s : statesSeen) EXPECT_EQ(s, DataSetState::CalcFields);
  EXPECT_THROW(t.FieldByName("MARK").SetAsInteger(5), DatabaseError);  // browse state
}

TEST(MemTableTest, OnFilterRecordHidesRowsFromEveryCall) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"keep", "drop", "keep", "drop", "keep"});
  std::vector<DataSetState> statesSeen;
  // The handler sees the row under test as if it were current, and its result decides whether the
  // row is visible.
  t.OnFilterRecord = [&](DataSet& d) {
    statesSeen.push_back(d.State());
    return d.FieldByName("NAME").AsString() == "keep";
  };
  EXPECT_EQ(t.RecordCount(), 5);  // not filtered yet
  t.SetFiltered(true);
  EXPECT_EQ(Ids(t), "1,3,5");
  EXPECT_EQ(t.RecordCount(), 3);
  t.Last();
  // Record numbers count visible rows: the row with ID 5 is number 3, and number 2 below is the
  // row with ID 3.
  EXPECT_EQ(t.RecNo(), 3);
  t.SetRecNo(2);
  EXPECT_EQ(Where(t), "3");
  EXPECT_FALSE(t.Locate("ID", Value(2)));
  EXPECT_TRUE(t.Lookup("ID", {4}, "NAME").IsNull());
  t.Edit();  // an edit that no longer passes: the neighbour becomes current
  t.FieldByName("NAME").SetAsString("drop");
  t.Post();
  // Row 3 was stored with "drop" and is hidden at once, so the next visible row takes its place.
  EXPECT_EQ(Where(t), "5");
  EXPECT_EQ(Ids(t), "1,5");
  t.SetFiltered(false);
  // Switching the filter off shows row 3 again: it was hidden, not deleted.
  EXPECT_EQ(Ids(t), "1,2,3,4,5");
  for (DataSetState s : statesSeen) EXPECT_EQ(s, DataSetState::Filter);
}

TEST(MemTableTest, EmptyTableAndReopenStartEmpty) {
  MemTable t;
  DefinePeople(t);
  FillPeople(t, {"a", "b"});
  // Removes the rows but leaves the table open and ready for new ones.
  t.EmptyTable();
  EXPECT_TRUE(t.Active());
  EXPECT_TRUE(t.IsEmpty());
  t.AppendRecord({1, "x"});
  t.Close();
  // The rows live as long as the table is open, so the one added before Close is gone.
  t.Open();
  EXPECT_EQ(t.RecordCount(), 0);
}

TEST(MemTableTest, StringsAreCutToTheFieldSizeInCharacters) {
  MemTable t;
  t.AddFieldDef("S", FieldType::String, 3);
  t.Open();
  t.AppendRecord({"Ёжики"});
  // Three characters remain, which are six bytes in UTF-8; cutting at three bytes would split a
  // letter.
  EXPECT_EQ(t.FieldByName("S").AsString(), "Ёжи");
}

// Seeded random moves and changes, checked against a plain vector of the
// visible rows, with and without a filter.
TEST(MemTableTest, CursorAgreesWithAModelUnderRandomOperations) {
  for (bool filtered : {false, true}) {
    MemTable t;
    DefinePeople(t);
    t.Open();
    // The filtered run hides IDs divisible by three, so hidden rows lie between visible ones and
    // at the end. In the other run all rows count as visible.
    auto visible = [&](int id) { return !filtered || id % 3 != 0; };
    t.OnFilterRecord = [&](DataSet& d) { return visible(d.FieldByName("ID").AsInteger()); };
    t.SetFiltered(filtered);

    std::vector<int> all;  // every row's ID in table order
    int pos = -1;          // index into the visible rows of the current one
    int nextId = 1;
    // Works out the visible IDs afresh from the full list, so the model needs no bookkeeping of
    // its own for the filter.
    auto rows = [&] {
      std::vector<int> v;
      for (int id : all)
        if (visible(id)) v.push_back(id);
      return v;
    };
    // Fixed seeds make both runs repeat exactly, so the step number in a failure message can be
    // reproduced.
    std::mt19937 rng(filtered ? 7 : 11);
    for (int step = 0; step < 2000; ++step) {
      // The visible rows before the operation; the model takes its moves from them, and rows()
      // gives the state afterwards.
      const std::vector<int> v = rows();
      const int op = static_cast<int>(rng() % 7);
      std::string what;
      if (op == 0) {
        what = "append";
        const int id = nextId++;
        t.AppendRecord({id});
        all.push_back(id);
        // With 1 and 2 visible, appending the hidden 3 leaves two visible rows, so pos is 1 and
        // the current ID is 2.
        pos = static_cast<int>(rows().size()) - 1;  // the new row, or the visible one before it
      } else if (op == 1) {
        what = "first";
        t.First();
        pos = v.empty() ? -1 : 0;
        ASSERT_TRUE(t.Bof());
        ASSERT_EQ(t.Eof(), v.empty());
      } else if (op == 2) {
        what = "last";
        t.Last();
        pos = static_cast<int>(v.size()) - 1;
      } else if (op == 3) {
        what = "next";
        const bool wasEof = t.Eof();
        t.Next();
        const bool moves = pos + 1 < static_cast<int>(v.size());
        if (moves) ++pos;
        // A Next without a row to go to keeps the position and raises Eof, which the model follows
        // by leaving pos alone.
        ASSERT_EQ(t.Eof(), wasEof || !moves) << step;
      } else if (op == 4) {
        what = "prior";
        const bool wasBof = t.Bof();
        t.Prior();
        const bool moves = pos > 0;
        if (moves) --pos;
        ASSERT_EQ(t.Bof(), wasBof || !moves) << step;
      } else if (op == 5 && !v.empty()) {
        what = "delete";
        t.Delete();
        // v was taken before the delete, so v[pos] is still the ID of the removed row. IDs are not
        // reused, so the search finds the right one.
        all.erase(std::find(all.begin(), all.end(), v[pos]));
        // After deleting the last visible row the cursor steps back. With three rows and pos 2,
        // two remain and pos becomes 1; with one row it becomes -1.
        if (pos >= static_cast<int>(rows().size())) pos = static_cast<int>(rows().size()) - 1;
      } else if (op == 6 && !v.empty()) {
        what = "setrecno";
        // Reaches one past the range on either side: for three rows n runs from 0 to 4, where 0
        // must lead to the first row and 4 to the last.
        const int n = static_cast<int>(rng() % (v.size() + 2));
        t.SetRecNo(n);
        pos = std::clamp(n, 1, static_cast<int>(v.size())) - 1;
      } else {
        continue;
      }
      const std::vector<int> now = rows();
      ASSERT_EQ(t.RecordCount(), static_cast<int64_t>(now.size())) << step << " " << what;
      // Must come before the checks below, since now[pos] has no element to read when no row is
      // visible.
      if (now.empty()) {
        ASSERT_TRUE(t.IsEmpty()) << step << " " << what;
        pos = -1;
        continue;
      }
      ASSERT_EQ(t.FieldByName("ID").AsInteger(), now[pos]) << "step " << step << " after " << what;
      ASSERT_EQ(t.RecNo(), pos + 1) << "step " << step << " after " << what;
    }
  }
}

}  // namespace
}  // namespace data
