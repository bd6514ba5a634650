#include "core/main_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/new_tables.h"
#include "tests/support/file_bytes.h"
#include "tests/support/processes.h"
#include "tests/support/program_folder.h"

namespace {

using core::files::kHeaders;
using core::files::kLegacyHeaders;
using testsupport::Day;

// The LAST_NAME (employees) or COMMENT (headers) of every record of a view.
std::vector<std::string> Names(TDbfDataSet& view, const char* column) {
  // Walks the records the view lets through, in view order, so it tests filter and order together.
  // It moves the view's cursor and leaves it at the end.
  std::vector<std::string> names;
  for (view.First(); !view.Eof(); view.Next()) names.push_back(view.FieldByName(column).AsString());
  return names;
}

using Names_ = std::vector<std::string>;

TEST(ViewFilterTest, TextsForAnOrdinaryNumberAreTheUsualOnes) {
  // The texts are compared exactly, including the missing blank between the closing quote and
  // "and".
  EXPECT_EQ(core::EmployeeViewFilter("0012"), "num_reestr = '0012'and deleted <> '*'");
  EXPECT_EQ(core::JournalViewFilter("0012"), "num_reestr = '0012'");
  EXPECT_EQ(core::EmployeeViewFilter(""), "num_reestr = ''and deleted <> '*'");
}

TEST(ViewFilterTest, ANumberIsNeverPastedRawBetweenApostrophes) {
  // The quoting moves on as characters are used up: apostrophes normally, double quotes when the
  // number holds an apostrophe, square brackets when it holds both.
  EXPECT_EQ(core::JournalViewFilter("O'12"), "num_reestr = \"O'12\"");
  EXPECT_EQ(core::JournalViewFilter("'\"1"), "num_reestr = ['\"1]");
  // No quote can hold it, or partial compare would read it as a pattern.
  EXPECT_EQ(core::JournalViewFilter("'\"[]"), std::nullopt);
  // An asterisk at either end yields no filter text at all; ExactNumberTest shows that the views
  // still select the right records for such a number.
  EXPECT_EQ(core::JournalViewFilter("12*"), std::nullopt);
  EXPECT_EQ(core::EmployeeViewFilter("*12"), std::nullopt);
}

class MainDataTest : public ::testing::Test {
 protected:
  // Built anew for each test, so records added by one test are not seen by another.
  testsupport::ProgramFolder folder;
};

// With no organization the views must still be open and filtered, merely empty, and not left
// closed.
TEST_F(MainDataTest, OpenViewsOnAFirstInstallation) {
  core::MainData views(folder.Dir());
  EXPECT_EQ(views.CurrentOrganizationNumber(), "");
  EXPECT_EQ(views.CurrentOrganizationName(), "");
  for (TDbfDataSet* view : {&views.PS_DATABASE1, &views.PS_DATABASE2, &views.VD_HEAD}) {
    EXPECT_TRUE(view->Active());
    EXPECT_TRUE(view->Filtered());
    EXPECT_TRUE(view->IsEmpty());
  }
  EXPECT_TRUE(views.Dm().PS_OPTIONS.Active());
  EXPECT_EQ(views.VD_HEAD.TableName(), kHeaders);
  EXPECT_EQ(views.Dm().VD_HEAD.TableName(), kHeaders);
  EXPECT_EQ(views.Dm().VD_DATABASE.TableName(), core::files::kRows);
  EXPECT_EQ(views.VD_HEAD_TEMP.TableName(), kLegacyHeaders);
}

TEST_F(MainDataTest, AFolderOfAnEarlierVersionGetsTheTablesItLacksAndKeepsTheOthersBytes) {
  namespace fs = std::filesystem;
  folder.AddOrganization("0012", "Рога и копыта");
  const fs::path details = folder.Path(core::files::kOrgXmlDetails);
  const std::string generated = testsupport::ReadBytes(details);
  fs::remove(details);
  fs::remove(folder.Path(core::files::kSentFiles));
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::directory_iterator(folder.Path("")))
    if (entry.path().extension() == ".dbf")
      before[entry.path().filename().string()] = testsupport::ReadBytes(entry.path());

  { core::MainData views(folder.Dir()); }
  EXPECT_EQ(testsupport::ReadBytes(details), generated);  // as the table generator writes it, dated today
  EXPECT_TRUE(fs::exists(folder.Path(core::files::kSentFiles)));
  for (const auto& [file, bytes] : before) EXPECT_EQ(testsupport::ReadBytes(folder.Path(file)), bytes) << file;

  // An existing file, even one another copy made a moment ago, is left alone.
  testsupport::WriteBytes(details, "not a table");
  core::CreateMissingTables(folder.Path(""));
  EXPECT_EQ(testsupport::ReadBytes(details), "not a table");
}

TEST_F(MainDataTest, OpenViewsFillsTheWorkingFilesFirst) {
  folder.AddOrganization("0012", "Рога и копыта");
  folder.AddHeader(kLegacyHeaders, {.id = 4, .org = "0012", .date = Day(2023, 1, 2), .number = 1, .comment = "старый"});
  core::MainData views(folder.Dir());
  EXPECT_EQ(Names(views.VD_HEAD, "COMMENT"), Names_{"старый"});
  EXPECT_TRUE(views.Dm().TableHasRecords(kHeaders));
}

TEST_F(MainDataTest, ViewsFollowTheCurrentOrganization) {
  folder.AddOrganization("0012", "Первая");
  folder.AddOrganization("0013", "Вторая");
  folder.AddEmployee({.org = "0012", .lastName = "А"});
  folder.AddEmployee({.org = "0013", .lastName = "Б"});
  folder.AddEmployee({.org = "0012", .lastName = "В", .archived = true});
  folder.AddEmployee({.org = "0013", .lastName = "Г", .archived = true});
  folder.AddEmployee({.org = "0012", .lastName = "Д"});
  folder.AddHeader(kHeaders, {.id = 1, .org = "0012", .date = Day(2024, 1, 1), .number = 1, .comment = "р1"});
  folder.AddHeader(kHeaders, {.id = 2, .org = "0013", .date = Day(2024, 1, 1), .number = 1, .comment = "р2"});

  core::MainData views(folder.Dir());
  EXPECT_EQ(views.CurrentOrganizationNumber(), "0012");
  EXPECT_EQ(views.CurrentOrganizationName(), "Первая");
  // PS_DATABASE1 drops archived employees and those of other organizations, so В is missing
  // although it belongs to 0012.
  EXPECT_EQ(Names(views.PS_DATABASE1, "LAST_NAME"), (Names_{"А", "Д"}));
  // PS_DATABASE2 lists archived employees of both organizations, which is why the same two names
  // are expected again after the switch below.
  EXPECT_EQ(Names(views.PS_DATABASE2, "LAST_NAME"), (Names_{"В", "Г"}));
  EXPECT_EQ(Names(views.VD_HEAD, "COMMENT"), Names_{"р1"});

  // Moving the cursor of PS_OPTIONS is what selects the organization; the refresh then brings the
  // views in line with it.
  views.Dm().PS_OPTIONS.Next();
  views.RefreshOrganizationViews();
  EXPECT_EQ(views.CurrentOrganizationNumber(), "0013");
  EXPECT_EQ(Names(views.PS_DATABASE1, "LAST_NAME"), Names_{"Б"});
  EXPECT_EQ(Names(views.PS_DATABASE2, "LAST_NAME"), (Names_{"В", "Г"}));
  EXPECT_EQ(Names(views.VD_HEAD, "COMMENT"), Names_{"р2"});
}

TEST_F(MainDataTest, WithoutOrganizationsTheViewsUseAnEmptyNumber) {
  folder.AddEmployee({.org = "", .lastName = "Без организации"});
  folder.AddEmployee({.org = "", .lastName = "В архиве", .archived = true});
  core::MainData views(folder.Dir());
  // The employee with a blank number does not show up here, although the filter compares with an
  // empty string. The archive view does not look at the number and shows its record.
  EXPECT_TRUE(views.PS_DATABASE1.IsEmpty());
  EXPECT_EQ(Names(views.PS_DATABASE2, "LAST_NAME"), Names_{"В архиве"});
}

// Organization numbers that quoting or the record check must keep exact,
// each with the names of the employees its view must show.
struct ExactCase {
  // Becomes part of the test's name through the generator below, so it must be unique and made of
  // letters and digits.
  const char* name;
  const char* org;
  std::vector<std::string> shown;
};

class ExactNumberTest : public MainDataTest, public ::testing::WithParamInterface<ExactCase> {};

// The same near misses are added for each number under test. For "12" they include "112", which
// ends in it, and "12*", which begins with it; a partial or pattern comparison would show too many
// names.
TEST_P(ExactNumberTest, TheViewsShowExactlyThatOrganization) {
  const ExactCase& c = GetParam();
  folder.AddOrganization(c.org, "Проверка");
  for (const char* other : {"0012", "12", "O", "O'1", "112", "12*", "'\"[]", "O'1'", "\"A\"", "["})
    folder.AddEmployee({.org = other, .lastName = std::string("из ") + other});
  // This header belongs to 0012, which is none of the tested numbers, so the journal must hide it
  // each time.
  folder.AddHeader(kHeaders, {.id = 1, .org = "0012", .date = Day(2024, 1, 1), .comment = "0012"});
  folder.AddHeader(kHeaders, {.id = 2, .org = c.org, .date = Day(2024, 1, 1), .comment = "свой"});

  core::MainData views(folder.Dir());
  EXPECT_EQ(Names(views.PS_DATABASE1, "LAST_NAME"), c.shown);
  EXPECT_EQ(Names(views.VD_HEAD, "COMMENT"), Names_{"свой"});
}

// Two of these, 12* and the one with all quote characters, have no filter text according to
// ViewFilterTest, so they exercise the record check rather than the quoting.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ExactNumberTest,
    ::testing::Values(ExactCase{"Apostrophe", "O'1", {"из O'1"}}, ExactCase{"EndsInAsterisk", "12*", {"из 12*"}},
                      ExactCase{"EveryQuote", "'\"[]", {"из '\"[]"}}, ExactCase{"DoubleQuotes", "\"A\"", {"из \"A\""}},
                      ExactCase{"Bracket", "[", {"из ["}}, ExactCase{"SuffixOfOthers", "12", {"из 12"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainDataTest, JournalKeepsItsRecordNumberAcrossTheRefresh) {
  folder.AddOrganization("0012", "Первая");
  for (int id = 1; id <= 3; ++id)
    folder.AddHeader(kHeaders, {.id = id, .org = "0012", .date = Day(2024, 1, id), .comment = std::to_string(id)});
  core::MainData views(folder.Dir());
  // The last record is used because a refresh that went back to the first one would then be
  // noticed.
  views.VD_HEAD.Last();
  const std::int64_t noted = views.VD_HEAD.RecNo();
  views.ApplyJournalFilter();
  EXPECT_EQ(views.VD_HEAD.RecNo(), noted);
  EXPECT_EQ(views.VD_HEAD.FieldByName("COMMENT").AsString(), "3");
}

// Counts what a view tells its list.
struct NoticeCounter : data::DataSetListener {
  void RecordChanged(data::DataSet&, const data::Field*) override { ++notices; }
  void DataSetScrolled(data::DataSet&) override { ++notices; }
  void DataSetChanged(data::DataSet&) override { ++notices; }
  void StateChanged(data::DataSet&) override { ++notices; }
  void LayoutChanged(data::DataSet&) override { ++notices; }
  int notices = 0;
};

TEST_F(MainDataTest, ListsHearOfARebuildOnceAtItsEnd) {
  folder.AddOrganization("0012", "Первая");
  folder.AddEmployee({.org = "0012", .lastName = "А"});
  core::MainData views(folder.Dir());
  for (TDbfDataSet* view : {&views.PS_DATABASE1, &views.PS_DATABASE2, &views.VD_HEAD}) {
    NoticeCounter counter;
    // Added after construction, so the notices from opening the views do not count, and removed
    // before counter goes out of scope.
    view->AddListener(&counter);
    views.RefreshOrganizationViews();
    view->RemoveListener(&counter);
    EXPECT_GE(counter.notices, 1) << view->TableName();
    EXPECT_LE(counter.notices, 2) << view->TableName();  // state, then one change
  }
}

TEST_F(MainDataTest, MarkColumnIsCalculatedFromSelected) {
  folder.AddOrganization("0012", "Первая");
  folder.AddEmployee({.org = "0012", .lastName = "А"});
  core::MainData views(folder.Dir());
  views.PS_DATABASE1.First();
  EXPECT_EQ(views.PS_DATABASE1.FieldByName("SELECTED_CALC").AsInteger(), 0);
  views.PS_DATABASE1.Edit();
  views.PS_DATABASE1.FieldByName("SELECTED").SetAsString("*");
  // The calculated column is read again after Post without reopening the view, so it has to follow
  // the stored mark.
  views.PS_DATABASE1.Post();
  EXPECT_EQ(views.PS_DATABASE1.FieldByName("SELECTED_CALC").AsInteger(), 1);
}

// Copies of the program that start together on empty working files fill each
// of them once: the earlier registers are never copied twice.
TEST_F(MainDataTest, CopiesStartingTogetherFillTheWorkingFilesOnce) {
  TESTSUPPORT_SKIP_WITHOUT_FORK();
  constexpr int kProcesses = 4, kRegisters = 60;
  for (int id = 1; id <= kRegisters; ++id) {
    folder.AddHeader(kLegacyHeaders, {.id = id, .org = "0012", .date = Day(2023, 1, 2), .number = id});
    folder.AddRow(core::files::kLegacyRows, {.id = id, .pid = id});
  }
  // Half of them name the folder without its closing separator.
  const std::string bare = folder.Dir().substr(0, folder.Dir().size() - 1);
  testsupport::RunInProcessesAtOnce(kProcesses, [&](int p) { core::MainData copy(p % 2 ? folder.Dir() : bare); });
  for (const char* file : {kHeaders, core::files::kRows}) {
    TDbfDataSet table;
    core::ApplyTableSettings(table);
    table.SetDatabaseName(folder.Dir());
    table.SetTableName(file);
    table.Open();
    std::set<int> ids;
    for (table.First(); !table.Eof(); table.Next())
      EXPECT_TRUE(ids.insert(table.FieldByName("ID").AsInteger()).second) << file << " ID twice";
    EXPECT_EQ(table.RecordCount(), kRegisters) << file;
  }
}

}  // namespace
