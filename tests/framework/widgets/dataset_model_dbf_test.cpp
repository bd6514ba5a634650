// The grid's model over the employee table file, as the employee views use
// it: filtered by the filter language, with the calculated mark.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "engine/dbf_dataset.h"
#include "framework/widgets/dataset_model.h"
#include "tests/core/qt_app_helper.h"
#include "tests/framework/widgets/grid_fixture.h"
#include "tests/support/program_folder.h"

namespace {

namespace col = tables::col;

// No blank separates the closing quote from "and", so the filter's reader has to end the literal
// at the quote itself.
constexpr const char* kWorking = "num_reestr = '0012'and deleted <> '*'";
constexpr const char* kArchived = "deleted = '*'";
// Positions in the column list given to SetDataSet in SetUp; the two must change together.
constexpr int kName = 0, kMark = 1;

class DbfModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    // Records 1 to 5.
    folder.AddEmployee({"0012", "Петров", false, true});
    // The third value sets the deletion mark and the fourth the selection mark. The working filter
    // therefore passes records 1 and 4, the archive filter 2 and 5, and record 3 passes neither.
    folder.AddEmployee({"0012", "Иванов", true});
    folder.AddEmployee({"0013", "Сидоров"});
    folder.AddEmployee({"0012", "Орлов"});
    folder.AddEmployee({"0013", "Белов", true, true});
    core::ApplyTableSettings(view);
    view.SetDatabaseName(folder.Dir());
    view.SetTableName(core::files::kEmployees);
    view.AddCalcField("SELECTED_CALC", data::FieldType::Integer);
    // The mark is stored as "*" in the table, while the check box column reads this calculated 1
    // or 0.
    view.OnCalcFields = [](data::DataSet& ds) {
      ds.FieldByName("SELECTED_CALC").SetAsInteger(ds.FieldByName(col::kSelected).AsString() == "*" ? 1 : 0);
    };
    view.SetFilter(kWorking);
    view.SetFiltered(true);
    view.Open();
    model.SetDataSet(&view, {{.caption = "Фамилия", .fieldName = col::kLastName},
                             {.caption = " ", .fieldName = "SELECTED_CALC", .checkBox = true},
                             {.fieldName = col::kSelected, .hidden = true}});
  }

  std::string Names() const { return test::ColumnText(model, kName); }

  testsupport::ProgramFolder folder;
  TDbfDataSet view;
  widgets::DataSetModel model;
};

TEST_F(DbfModelTest, TheSnapshotFollowsTheTablesFilter) {
  EXPECT_EQ(Names(), "Петров,Орлов");
  EXPECT_EQ(test::ColumnText(model, kMark), "Да,");
  // Row 1 is the second record shown but the fourth in the file: the filter does not renumber
  // records.
  EXPECT_EQ(model.RecNoOfRow(1), 4);  // record numbers of the file
  // With filtering already on, a new filter text takes effect at once, without reopening the
  // table.
  view.SetFilter(kArchived);
  EXPECT_EQ(Names(), "Иванов,Белов");
  EXPECT_EQ(model.RowOfRecNo(5), 1);
  view.SetFiltered(false);
  EXPECT_EQ(Names(), "Петров,Иванов,Сидоров,Орлов,Белов");
}

TEST_F(DbfModelTest, ARecordWrittenOutOfTheViewLeavesTheSnapshot) {
  view.First();
  view.Edit();
  // The deletion mark makes record 1 fail the working filter, so the post removes it from the view
  // and the dataset moves on to Орлов.
  view.FieldByName(col::kDeleted).SetAsString("*");
  view.Post();
  EXPECT_EQ(Names(), "Орлов");
  EXPECT_EQ(view.FieldByName(col::kLastName).AsString(), "Орлов");
}

TEST_F(DbfModelTest, TogglingTheMarkReadsOneRowAndKeepsThePosition) {
  view.Last();
  // The spies are made after Last, so that they count nothing but what the edit and the post
  // cause.
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  view.Edit();
  view.FieldByName(col::kSelected).SetAsString("*");
  view.Post();
  EXPECT_EQ(resets.count(), 0);
  // The record stays inside the filter, so its row alone is read again and the snapshot is not
  // rebuilt.
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(test::ColumnText(model, kMark), "Да,Да");
  EXPECT_EQ(view.RecNo(), 4);

  view.DisableControls();  // as the mark command does: one reading at the end
  view.Edit();
  view.FieldByName(col::kSelected).SetAsString("");
  view.Post();
  view.EnableControls();
  // A post made while controls are disabled is not reported row by row; enabling them brings one
  // full reading, and the position still holds.
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(test::ColumnText(model, kMark), "Да,");
  EXPECT_EQ(view.RecNo(), 4);
  EXPECT_EQ(view.State(), data::DataSetState::Browse);
}

TEST_F(DbfModelTest, AClosedTableShowsNothingAndAReopenedOneItsRecords) {
  view.Close();
  EXPECT_EQ(model.rowCount(), 0);
  view.Open();
  EXPECT_EQ(Names(), "Петров,Орлов");
  // Reopening starts at the first record that passes the filter, which is record 1 here.
  EXPECT_EQ(view.RecNo(), 1);
  EXPECT_TRUE(view.Bof());
}

}  // namespace
