// Navigation, deletion, record numbers, filters, counts and searches of the
// table dataset.
#include <gtest/gtest.h>

#include <random>

#include "engine/dbf_dataset.h"
#include "engine/dbf_date.h"
#include "engine/dbf_handler.h"
#include "tests/engine/dbf_dataset_fixture.h"

namespace {

using dataset_test::ErrorOf;
using dataset_test::MakeDataSet;
using dataset_test::MakeTable;
using dataset_test::Row;
using dataset_test::TempFolder;
using dataset_test::VisibleRecNos;
using Nos = std::vector<std::int64_t>;

// Checks which of eight records a dataset shows and where its cursor lands as records are deleted,
// filtered, counted and searched. A record is visible when it passes the deleted rule and, while
// Filtered is on, the filter text and the OnFilterRecord event. The engine keeps the set of
// records that match the text and rebuilds it only on certain calls, so several tests count its
// walks or change the table through a second dataset to tell a kept set from a new one. The last
// test compares random moves with a plain list.
const std::vector<dbf_layout::FieldSpec> kFields = {{"ORG", 'C', 4}, {"LAST_NAME", 'C', 12}, {"FIRST_NAME", 'C', 12}};

// Records 1..8; 3 and 6 are deleted; ORG "0012" on 1, 3, 4, 7, 8.
const std::vector<Row> kRows = {
    {{"0012", "IVANOV", "IVAN"}},        {{"0013", "PETROV", "PETR"}},
    {{"0012", "SIDOROV", "SIDOR"}, true}, {{"0012", "Ivanov", "Igor"}},
    {{"0013", "KUZNETSOV", "IVAN"}},     {{"0013", "POPOV", "OLEG"}, true},
    {{"0012", "ivanov", "Ilya"}},        {{"0012", "SMIRNOV", "ANNA"}},
};

// Each test gets its own copy of the table and an open dataset standing on record 1. ds_ is
// declared after folder_ and so is destroyed before it, which closes the table first.
class DbfDataSetNav : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeTable(folder_.File("t.dbf"), kFields, kRows);
    ds_ = Open();
  }
  // Gives an independent dataset on the same file, used to change the table behind ds_ or to read
  // it afresh.
  std::unique_ptr<TDbfDataSet> Open() {
    auto ds = MakeDataSet(folder_, "t.dbf");
    ds->Open();
    return ds;
  }
  // Leaves records 1, 4, 7 and 8 visible, or 1, 3, 4, 7 and 8 once deleted records are accepted.
  void FilterOrg12(TDbfDataSet& ds) {
    ds.SetFilter("ORG = '0012'");
    ds.SetFiltered(true);
  }
  // The engine's running count of filter walks. Only differences between two readings matter: an
  // unchanged count means that the set was reused.
  int Walks() { return ds_->Engine()->FilterWalks(); }

  TempFolder folder_;
  std::unique_ptr<TDbfDataSet> ds_;
};

TEST_F(DbfDataSetNav, DeletedRecordsAreHiddenUnlessUseDeleted) {
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{1, 2, 4, 5, 7, 8}));
  ds_->SetUseDeleted(true);
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{1, 2, 3, 4, 5, 6, 7, 8}));
  ds_->Last();
  EXPECT_EQ(ds_->RecNo(), 8);
  EXPECT_TRUE(ds_->IsDeleted() == false);
  ds_->SetRecNo(6);
  EXPECT_TRUE(ds_->IsDeleted());
}

TEST_F(DbfDataSetNav, DeleteMovesOnOrStepsBackAtTheEnd) {
  ds_->SetRecNo(2);
  ds_->Delete();
  EXPECT_EQ(ds_->RecNo(), 4);  // 3 is deleted already
  EXPECT_FALSE(ds_->Eof());
  ds_->Last();
  ds_->Delete();
  EXPECT_EQ(ds_->RecNo(), 7);
  // After the last visible record is deleted the cursor stands on a real record, 7, and yet Eof is
  // set. The next Delete therefore still has a record to work on.
  EXPECT_TRUE(ds_->Eof());
  ds_->Delete();
  EXPECT_EQ(ds_->RecNo(), 5);  // back over the deleted 6
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{1, 4, 5}));
  EXPECT_EQ(VisibleRecNos(*Open()), (Nos{1, 4, 5}));
}

TEST_F(DbfDataSetNav, DeletingEveryRecordLeavesAnEmptyDataset) {
  while (!ds_->IsEmpty()) ds_->Delete();
  // With no visible record left, the record number is 0 and both ends are reported at once.
  EXPECT_EQ(ds_->RecNo(), 0);
  EXPECT_TRUE(ds_->Eof() && ds_->Bof());
  EXPECT_EQ(ds_->RecordCount(), 0);
}

TEST_F(DbfDataSetNav, SetRecNoOntoAHiddenRecordLandsOnTheNextVisibleOne) {
  ds_->SetRecNo(3);  // deleted
  EXPECT_EQ(ds_->RecNo(), 4);
  FilterOrg12(*ds_);
  ds_->SetRecNo(5);  // filtered out; 6 deleted
  EXPECT_EQ(ds_->RecNo(), 7);
  ds_->SetRecNo(8);
  EXPECT_EQ(ds_->RecNo(), 8);
}

TEST_F(DbfDataSetNav, RecallRecordUndeletes) {
  // Without this, SetRecNo(3) would land on record 4 and the recall would miss the deleted record.
  ds_->SetUseDeleted(true);
  ds_->SetRecNo(3);
  ds_->RecallRecord();
  EXPECT_FALSE(ds_->IsDeleted());
  ds_->SetUseDeleted(false);
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{1, 2, 3, 4, 5, 7, 8}));
}

TEST_F(DbfDataSetNav, RecordCountIsExactOnlyWithExactCount) {
  FilterOrg12(*ds_);
  EXPECT_EQ(ds_->RecordCount(), 4);  // 1, 4, 7, 8
  ds_->SetUseDeleted(true);
  ds_->Refresh();  // the set learns of deleted records when it is rebuilt
  EXPECT_EQ(ds_->RecordCount(), 5);
  ds_->SetExactCount(false);
  // Without the exact count the number is that of all records in the file, deleted and filtered
  // out ones included.
  EXPECT_EQ(ds_->RecordCount(), 8);
}

TEST_F(DbfDataSetNav, RecordCountKeepsThePosition) {
  ds_->SetRecNo(5);
  EXPECT_EQ(ds_->RecordCount(), 6);
  // The count visits other records but must put the cursor back: from 5 the next visible record is
  // 7, since 6 is deleted.
  ds_->Next();
  EXPECT_EQ(ds_->RecNo(), 7);
}

TEST_F(DbfDataSetNav, FilteredOffAndOnReusesTheSetWhileRefreshRebuildsIt) {
  FilterOrg12(*ds_);
  // Read after the filter was switched on, so the walk that built the set is already counted.
  const int walks = Walks();
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{1, 4, 7, 8}));

  auto other = Open();  // another handle appends a matching record
  other->Append();
  other->FieldByName("ORG").SetAsString("0012");
  other->Post();

  ds_->SetFiltered(false);
  ds_->SetFiltered(true);
  // No walk took place, so the set is the one built before the other dataset appended record 9,
  // and 9 does not show yet.
  EXPECT_EQ(Walks(), walks);
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{1, 4, 7, 8}));
  ds_->Refresh();
  EXPECT_EQ(Walks(), walks + 1);
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{1, 4, 7, 8, 9}));
}

TEST_F(DbfDataSetNav, OwnWritesJoinAndLeaveTheFilteredViewAtOnce) {
  FilterOrg12(*ds_);
  ds_->Append();
  ds_->FieldByName("ORG").SetAsString("0012");
  ds_->Post();
  // A record the dataset posts itself joins the set without a Refresh, unlike one appended through
  // another handle.
  EXPECT_EQ(ds_->RecNo(), 9);
  ds_->SetRecNo(4);
  ds_->Edit();
  ds_->FieldByName("ORG").SetAsString("0013");
  ds_->Post();
  EXPECT_EQ(ds_->RecNo(), 7);  // the edited record left the view
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{1, 7, 8, 9}));
}

TEST_F(DbfDataSetNav, ANewFilterTextOrOptionBuildsANewSet) {
  FilterOrg12(*ds_);
  const int walks = Walks();
  ds_->SetFilter("ORG = '0012'");
  // Setting the same text again is no change and costs no walk; a different text or option costs
  // exactly one.
  EXPECT_EQ(Walks(), walks);
  ds_->SetFilter("ORG = '0013'");
  EXPECT_EQ(Walks(), walks + 1);
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{2, 5}));
  ds_->SetFilterOptions({true, false});
  EXPECT_EQ(Walks(), walks + 2);
  EXPECT_FALSE(ds_->IsSequenced());
}

TEST_F(DbfDataSetNav, BadFilterTextsRaiseTheEngineMessages) {
  // While the dataset is not filtered the text is accepted unchecked. The error comes only when
  // filtering is switched on, and Filtered then stays false.
  ds_->SetFilter("ORG");
  EXPECT_EQ(ErrorOf([&] { ds_->SetFiltered(true); }), "Filter expression must return boolean result");
  EXPECT_FALSE(ds_->Filtered());
  EXPECT_EQ(VisibleRecNos(*ds_).size(), 6u);

  // A refused text or option leaves a filtered dataset as it was.
  FilterOrg12(*ds_);
  // While filtered, a new text is checked at once, and a refused one replaces neither the old text
  // nor its set.
  EXPECT_FALSE(ErrorOf([&] { ds_->SetFilter("ORG = ("); }).empty());
  EXPECT_EQ(ErrorOf([&] { ds_->SetFilter("ORG"); }), "Filter expression must return boolean result");
  EXPECT_TRUE(ds_->Filtered());
  EXPECT_EQ(ds_->Filter(), "ORG = '0012'");
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{1, 4, 7, 8}));
  EXPECT_EQ(ds_->RecordCount(), 4);
}

TEST_F(DbfDataSetNav, OnFilterRecordVetoesRecordsWhileFiltered) {
  ds_->OnFilterRecord = [](data::DataSet& ds) { return ds.FieldByName("FIRST_NAME").AsString() != "IVAN"; };
  // The event is set but Filtered is off, so it is not asked and all six undeleted records show.
  EXPECT_EQ(VisibleRecNos(*ds_).size(), 6u);
  ds_->SetFiltered(true);  // no text: only the event
  // The event turns down the two visible records with the first name IVAN, 1 and 5.
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{2, 4, 7, 8}));
  EXPECT_EQ(ds_->RecordCount(), 4);
}

TEST_F(DbfDataSetNav, LocateComparesTheLastFieldAsAPrefixIgnoringCase) {
  ds_->SetRecNo(2);
  const data::LocateOptions ciPartial{true, true};
  // Record 4 matches the last name too, but "Igor" does not begin with "IL", so the search goes on
  // to 7.
  EXPECT_TRUE(ds_->Locate("LAST_NAME;FIRST_NAME", {"ivanov", "IL"}, ciPartial));
  EXPECT_EQ(ds_->RecNo(), 7);
  // The current record 7 matches as well, yet 1 is found: the search does not start from the
  // cursor.
  EXPECT_TRUE(ds_->Locate("LAST_NAME;FIRST_NAME", {"Ivanov", "I"}, ciPartial));
  EXPECT_EQ(ds_->RecNo(), 1);
  EXPECT_FALSE(ds_->Locate("LAST_NAME;FIRST_NAME", {"Ivano", "Igor"}, ciPartial));  // only the last is a prefix
  EXPECT_EQ(ds_->RecNo(), 1);
  // Without options the case must match and the whole text is compared, so "IVANOV" in 1 and
  // "ivanov" in 7 are passed over.
  EXPECT_TRUE(ds_->Locate("LAST_NAME", data::Value("Ivanov")));
  EXPECT_EQ(ds_->RecNo(), 4);
  EXPECT_FALSE(ds_->Locate("LAST_NAME", data::Value("SIDOROV")));  // deleted
  EXPECT_EQ(ds_->RecNo(), 4);
}

TEST_F(DbfDataSetNav, LookupDoesNotMove) {
  ds_->SetRecNo(5);
  int scrolls = 0;
  ds_->AfterScroll = [&](data::DataSet&) { ++scrolls; };
  EXPECT_EQ(ds_->Lookup("LAST_NAME", {"SMIRNOV"}, "FIRST_NAME"), data::Value("ANNA"));
  EXPECT_EQ(ds_->RecNo(), 5);
  EXPECT_TRUE(ds_->Lookup("LAST_NAME", {"smirnov"}, "FIRST_NAME").IsNull());  // exact case
  EXPECT_EQ(ds_->RecNo(), 5);
  EXPECT_EQ(ds_->FieldByName("LAST_NAME").AsString(), "KUZNETSOV");
  ds_->Next();
  EXPECT_EQ(ds_->RecNo(), 7);
  // The one scroll comes from Next; the two lookups read other records without raising the event.
  EXPECT_EQ(scrolls, 1);
}

TEST_F(DbfDataSetNav, AnOnFilterRecordSetLaterIsAskedByCountsAndSearches) {
  FilterOrg12(*ds_);
  EXPECT_EQ(ds_->RecordCount(), 4);  // 1, 4, 7, 8
  ds_->OnFilterRecord = [](data::DataSet& ds) { return ds.FieldByName("FIRST_NAME").AsString() != "IVAN"; };
  // The set built from the text still holds 1, 4, 7 and 8, and the event is asked on top of it: it
  // turns down 1, which is also why the search for "IVANOV" fails.
  EXPECT_EQ(ds_->RecordCount(), 3);
  EXPECT_FALSE(ds_->Locate("LAST_NAME", data::Value("IVANOV")));
  ds_->OnFilterRecord = nullptr;
  EXPECT_EQ(ds_->RecordCount(), 4);
  EXPECT_TRUE(ds_->Locate("LAST_NAME", data::Value("IVANOV")));
  EXPECT_EQ(ds_->RecNo(), 1);
}

TEST_F(DbfDataSetNav, RecordCountSeesARecordAnotherDatasetDeleted) {
  // Each header write with a stamp of its own, as a running clock gives them.
  static int ms = 0;
  // The counter is static, so a lambda without captures can use it. Braced initializers are
  // evaluated left to right, so the milliseconds are taken from the value just incremented.
  TdbDBFDate::SetClock([] { return DbfTimestamp{2024, 5, 6, 10, 0, ++ms / 1000 % 60, ms % 1000}; });
  FilterOrg12(*ds_);
  EXPECT_EQ(ds_->RecordCount(), 4);
  auto other = Open();
  other->SetRecNo(7);
  other->Delete();
  // No Refresh is called here: the count itself notices that record 7 was deleted through the
  // other dataset.
  EXPECT_EQ(ds_->RecordCount(), 3);
  EXPECT_EQ(VisibleRecNos(*ds_), (Nos{1, 4, 8}));
  // The clock is shared by the whole process, so it must not stay replaced for later tests.
  TdbDBFDate::SetClock(nullptr);
}

TEST_F(DbfDataSetNav, BookmarksAreRightAlignedRecordNumbers) {
  ds_->SetRecNo(4);
  const data::Bookmark mark = ds_->GetBookmark();
  // Ten characters with the number at the right, then the literal's closing NUL as the eleventh
  // byte.
  EXPECT_EQ(mark, std::string("         4", 11));
  ds_->Last();
  ds_->GotoBookmark(mark);
  EXPECT_EQ(ds_->RecNo(), 4);
  EXPECT_TRUE(ds_->BookmarkValid(mark));
  EXPECT_FALSE(ds_->BookmarkValid(std::string("        99", 11)));
  // The padding makes the texts sort like numbers: unpadded, "4" would come after "10".
  EXPECT_EQ(ds_->CompareBookmarks(mark, std::string("        10", 11)), -1);
  EXPECT_EQ(ErrorOf([&] { ds_->GotoBookmark("x"); }), "Bookmark is invalid for table t.dbf");
  EXPECT_EQ(ErrorOf([&] { ds_->GotoBookmark(std::string("        99", 11)); }),
            "Bookmark is invalid for table t.dbf");
}

// Seeded random moves against a plain list of the visible records.
TEST_F(DbfDataSetNav, CursorFollowsAModelOfTheVisibleRecords) {
  // The visible list is the model, and an index into it stands for the cursor through all the
  // moves.
  struct Setting {
    bool filtered;
    bool useDeleted;
    Nos visible;
  };
  const std::vector<Setting> settings = {{false, false, {1, 2, 4, 5, 7, 8}},
                                         {false, true, {1, 2, 3, 4, 5, 6, 7, 8}},
                                         {true, false, {1, 4, 7, 8}},
                                         {true, true, {1, 3, 4, 7, 8}}};
  ds_->SetFilter("ORG = '0012'");
  for (const Setting& s : settings) {
    SCOPED_TRACE(std::to_string(s.filtered) + std::to_string(s.useDeleted));
    ds_->SetUseDeleted(s.useDeleted);
    ds_->SetFiltered(s.filtered);
    // The set takes up the deleted records only when it is rebuilt; without this a filtered
    // setting could still show the previous setting's records.
    ds_->Refresh();
    // The same seed for each setting repeats the same moves, so a failing step can be reproduced.
    std::mt19937 random(7);
    std::size_t at = 0;  // index into visible
    ds_->First();
    for (int step = 0; step < 200; ++step) {
      switch (random() % 5) {
        case 0: ds_->First(); at = 0; break;
        case 1: ds_->Last(); at = s.visible.size() - 1; break;
        case 2:
          ds_->Next();
          // Eof is set only by a Next tried on the last visible record, and the cursor then stays
          // there. Prior and Bof mirror this at the first.
          EXPECT_EQ(ds_->Eof(), at + 1 == s.visible.size());
          if (at + 1 < s.visible.size()) ++at;
          break;
        case 3:
          ds_->Prior();
          EXPECT_EQ(ds_->Bof(), at == 0);
          if (at > 0) --at;
          break;
        case 4: {
          // Picks a record from 1 to 8, visible or not. The model moves to the first visible
          // number not below it: with visible 1, 4, 7, 8 a pick of 5 gives 7.
          const auto n = static_cast<std::int64_t>(random() % 8 + 1);
          ds_->SetRecNo(n);
          at = 0;
          while (at + 1 < s.visible.size() && s.visible[at] < n) ++at;
          break;
        }
      }
      // Stops at the first difference, since once cursor and model part the later steps prove
      // nothing.
      ASSERT_EQ(ds_->RecNo(), s.visible[at]) << "step " << step;
    }
  }
}

}  // namespace
