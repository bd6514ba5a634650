/*
 * Checks the model that shows a dataset in a Qt grid. The model keeps a snapshot of the rows, and
 * the tests drive the table directly, then compare the model's cells and count its signals to see
 * how much was read again. A post that leaves the record in view refreshes one row, while changes
 * to the set of records reset the model. Reading must leave the dataset's position alone, and
 * nothing is read while its controls are disabled.
 */
#include "framework/widgets/dataset_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <QStringList>

#include "tests/core/qt_app_helper.h"
#include "tests/framework/widgets/grid_fixture.h"

namespace {

using test::Person;
using widgets::DataSetModel;
using Rebuild = widgets::DataSetModel::Rebuild;

// Collects the warnings of QAbstractItemModelTester while it lives.
class ModelWarnings {
 public:
  // Qt takes a plain function pointer as handler, so the lambda can capture nothing and reaches
  // the list through the static seen_. Therefore only one such object may live at a time. Messages
  // of other categories are dropped while it does.
  ModelWarnings() {
    seen_ = &messages_;
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
      if (type != QtDebugMsg && context.category && QByteArray(context.category) == "qt.modeltest")
        seen_->append(text);
    });
  }
  ~ModelWarnings() {
    // The old handler goes back first, so that no message can reach the lambda once seen_ is null.
    qInstallMessageHandler(previous_);
    seen_ = nullptr;
  }
  const QStringList& Messages() const { return messages_; }

 private:
  static inline QStringList* seen_ = nullptr;
  QStringList messages_;
  QtMessageHandler previous_;
};

std::string Join(const QStringList& list) { return list.join(QStringLiteral(" | ")).toStdString(); }

// Three people, of whom only the first is marked with "*". The table is declared before the model,
// so the model is destroyed while its dataset still exists.
class DataSetModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    test::OpenPeople(table, {{"Петров", 10.5, test::Ymd(2024, 1, 3), "*"},
                             {"Иванов", 1234.56, test::Ymd(2023, 5, 1), ""},
                             {"Сидоров", 0, {}, ""}});
  }

  data::MemTable table;
  DataSetModel model;
};

TEST_F(DataSetModelTest, KeepsItsContractWhileRowsAreAddedEditedDeletedAndTheTableReopened) {
  // Must come before the tester, whose checks start in its constructor and run until it is
  // destroyed.
  ModelWarnings warnings;
  model.SetDataSet(&table, test::PeopleColumns());
  // Warning mode makes the tester report through the message handler, where a broken rule can be
  // collected, and not abort the program.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

  test::AppendPerson(table, {"Кузнецов", 7, test::Ymd(2024, 2, 1), ""});
  EXPECT_EQ(model.rowCount(), 4);
  table.Edit();
  table.FieldByName("LAST_NAME").SetAsString("Кузнецова");
  table.Post();
  EXPECT_EQ(model.DisplayText(3, 1).toStdString(), "Кузнецова");
  table.First();
  table.Delete();
  EXPECT_EQ(test::ColumnText(model, 1), "Иванов,Сидоров,Кузнецова");
  table.Close();
  EXPECT_EQ(model.rowCount(), 0);
  table.Open();
  EXPECT_EQ(model.rowCount(), 0);  // an in-memory table opens empty
  test::AppendPerson(table, {"Орлов", 1, {}, ""});
  EXPECT_EQ(test::ColumnText(model, 1), "Орлов");
  EXPECT_TRUE(warnings.Messages().isEmpty()) << Join(warnings.Messages());
}

TEST_F(DataSetModelTest, CellsShowTheFieldsAsTheColumnsAsk) {
  auto columns = test::PeopleColumns();
  // The formatter is called for null too: the third person has no date and must show "нет".
  columns[3].formatter = [](const data::Value& v) {
    return v.IsNull() ? QStringLiteral("нет") : QString::fromStdString(v.Get<data::Date>().ToText());
  };
  model.SetDataSet(&table, columns);
  struct Case {
    int row, column, role;
    QVariant expected;
  };
  // The "*" of the first person appears as "Да" with a check mark in column 0, but as it stands in
  // column 4. Record numbers start at 1, so row 1 gives 2. Sort keys are raw values, 1234.56 or a
  // Julian day, and not the displayed text; a null date has no key.
  const Case cases[] = {
      {0, 0, Qt::DisplayRole, QStringLiteral("Да")},
      {1, 0, Qt::DisplayRole, QString()},
      {0, 0, Qt::AccessibleTextRole, QStringLiteral("Да")},
      {0, 0, Qt::CheckStateRole, Qt::Checked},
      {1, 0, Qt::CheckStateRole, Qt::Unchecked},
      {0, 1, Qt::CheckStateRole, QVariant()},
      {0, 1, Qt::DisplayRole, QStringLiteral("Петров")},
      {1, 2, Qt::DisplayRole, QStringLiteral("1\u00A0234,56")},
      {2, 2, Qt::DisplayRole, QStringLiteral("0,00")},
      {0, 3, Qt::DisplayRole, QStringLiteral("03.01.2024")},
      {2, 3, Qt::DisplayRole, QStringLiteral("нет")},
      {0, 4, Qt::DisplayRole, QStringLiteral("*")},
      {0, 0, Qt::TextAlignmentRole, static_cast<int>(Qt::AlignCenter)},
      {0, 1, Qt::TextAlignmentRole, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter)},
      {0, 2, Qt::TextAlignmentRole, static_cast<int>(Qt::AlignRight | Qt::AlignVCenter)},
      {1, 1, widgets::kRecNoRole, qint64(2)},
      {1, 2, widgets::kSortKeyRole, 1234.56},
      {0, 3, widgets::kSortKeyRole, qint64(test::Ymd(2024, 1, 3).JulianDay())},
      {2, 3, widgets::kSortKeyRole, QVariant()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(model.index(c.row, c.column).data(c.role), c.expected)
        << "row " << c.row << " column " << c.column << " role " << c.role;
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), "Фамилия");
  // The check state is for display only: the user can neither edit nor tick the cell.
  EXPECT_FALSE(model.flags(model.index(0, 0)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
}

TEST_F(DataSetModelTest, AColumnOfAnUnknownFieldShowsEmptyCells) {
  model.SetDataSet(&table, {{.caption = "?", .fieldName = "NO_SUCH"}, {.caption = "Фамилия", .fieldName = "LAST_NAME"}});
  EXPECT_EQ(model.rowCount(), 3);
  // Three empty cells joined by two commas.
  EXPECT_EQ(test::ColumnText(model, 0), ",,");
  EXPECT_EQ(model.ColumnOfField("last_name"), 1);
  // The search goes by the names in the columns, ignoring case, so a column is found even if the
  // dataset lacks its field. -1 means that no column has the name.
  EXPECT_EQ(model.ColumnOfField("NO_SUCH"), 0);
  EXPECT_EQ(model.ColumnOfField("SUMMA"), -1);
}

TEST_F(DataSetModelTest, RowColourReadsHiddenColumnsByFieldName) {
  model.SetDataSet(&table, test::PeopleColumns());
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.SetRowColour([](const widgets::GridRowValues& row) -> std::optional<QColor> {
    // The rule looks at the field, not at the cell being painted, so every cell of a marked row
    // gets the colour. Field names ignore case here as well.
    if (row.Text("selected") == "*") return QColor(255, 255, 204);
    return std::nullopt;
  });
  // A new rule repaints with a single dataChanged.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(model.index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 204));
  EXPECT_EQ(model.index(0, 3).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 204));
  EXPECT_FALSE(model.index(1, 1).data(Qt::BackgroundRole).isValid());
}

TEST_F(DataSetModelTest, ReadingLeavesTheDatasetWhereItStood) {
  // Bof and Eof are checked besides the record, as a walk that returned to the right record could
  // still leave these flags changed.
  table.Last();
  model.SetDataSet(&table, test::PeopleColumns());
  EXPECT_EQ(table.FieldByName("LAST_NAME").AsString(), "Сидоров");
  EXPECT_TRUE(table.Eof());
  table.First();
  model.Reload();
  EXPECT_EQ(table.FieldByName("LAST_NAME").AsString(), "Петров");
  EXPECT_TRUE(table.Bof());
  table.Next();
  model.Reload();
  EXPECT_EQ(table.FieldByName("LAST_NAME").AsString(), "Иванов");
  EXPECT_FALSE(table.Bof() || table.Eof());
}

TEST_F(DataSetModelTest, RecordNumbersMapToRowsBothWays) {
  model.SetDataSet(&table, test::PeopleColumns());
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(model.RecNoOfRow(row), row + 1);
    EXPECT_EQ(model.RowOfRecNo(row + 1), row);
  }
  // Out of range gives 0 for a record number, which starts at 1, and -1 for a row, which starts at
  // 0.
  EXPECT_EQ(model.RecNoOfRow(3), 0);
  EXPECT_EQ(model.RowOfRecNo(99), -1);
  table.Last();
  EXPECT_EQ(model.CurrentRow(), 2);
}

TEST_F(DataSetModelTest, NothingIsReadWhileControlsAreDisabledAndOnceAfterwards) {
  model.SetDataSet(&table, test::PeopleColumns());
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  // The walk below would otherwise cause a refresh at each step and post. Until EnableControls the
  // model answers from its old snapshot, then catches up with one reset.
  table.DisableControls();
  for (table.First(); !table.Eof(); table.Next()) {
    table.Edit();
    table.FieldByName("SELECTED").SetAsString("*");
    table.Post();
  }
  test::AppendPerson(table, {"Новиков", 1, {}, ""});
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(test::ColumnText(model, 4), "*,,");
  table.EnableControls();
  EXPECT_EQ(resets.count(), 1);
  // Four rows now: the three marked in the loop and the one appended after it.
  EXPECT_EQ(test::ColumnText(model, 4), "*,*,*,");
}

TEST_F(DataSetModelTest, APostThatKeepsTheRecordInViewReadsOnlyItsRow) {
  model.SetDataSet(&table, test::PeopleColumns());
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy moved(&model, &DataSetModel::CurrentRecordChanged);
  table.Next();
  table.Edit();
  table.FieldByName("SELECTED").SetAsString("*");
  EXPECT_EQ(test::ColumnText(model, 4), "*,,");  // not shown before the post
  table.Post();
  EXPECT_EQ(resets.count(), 0);
  ASSERT_EQ(changes.count(), 1);
  // The arguments of dataChanged are the top left and bottom right cells; both in row 1 means that
  // only this row was refreshed.
  EXPECT_EQ(changes[0][0].toModelIndex().row(), 1);
  EXPECT_EQ(changes[0][1].toModelIndex().row(), 1);
  EXPECT_EQ(test::ColumnText(model, 0), "Да,Да,");
  EXPECT_GE(moved.count(), 2);  // Next and the post

  // A cancelled edit never shows in the model and costs no reset.
  table.Edit();
  table.FieldByName("LAST_NAME").SetAsString("Смирнов");
  table.Cancel();
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(test::ColumnText(model, 1), "Петров,Иванов,Сидоров");
}

TEST_F(DataSetModelTest, ChangesOfTheRecordSetReadEverything) {
  model.SetDataSet(&table, test::PeopleColumns());
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy rebuilt(&model, &DataSetModel::SnapshotRebuilt);
  // Hides marked records, so Петров drops out as soon as the filter is on.
  table.OnFilterRecord = [](data::DataSet& ds) { return ds.FieldByName("SELECTED").AsString() != "*"; };
  table.SetFiltered(true);
  EXPECT_EQ(test::ColumnText(model, 1), "Иванов,Сидоров");
  ASSERT_EQ(rebuilt.count(), 1);
  EXPECT_EQ(rebuilt[0][0].value<Rebuild>(), Rebuild::RecordsChanged);

  table.Edit();  // the post takes the record out of the view
  table.FieldByName("SELECTED").SetAsString("*");
  table.Post();
  EXPECT_EQ(test::ColumnText(model, 1), "Сидоров");

  table.Append();  // nothing is read while inserting
  table.FieldByName("LAST_NAME").SetAsString("Орлов");
  EXPECT_EQ(test::ColumnText(model, 1), "Сидоров");
  table.Post();
  EXPECT_EQ(test::ColumnText(model, 1), "Сидоров,Орлов");
  EXPECT_EQ(rebuilt.last()[0].value<Rebuild>(), Rebuild::InsertPosted);
  // One reset each for the filter, the post that hid Иванов and the posted insert.
  EXPECT_EQ(resets.count(), 3);

  table.First();  // a move only: read again, the same records
  EXPECT_EQ(rebuilt.last()[0].value<Rebuild>(), Rebuild::SameRecords);
}

TEST_F(DataSetModelTest, MoveToRowMovesTheDatasetWithoutReading) {
  model.SetDataSet(&table, test::PeopleColumns());
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  EXPECT_TRUE(model.MoveToRow(2));
  EXPECT_EQ(table.FieldByName("LAST_NAME").AsString(), "Сидоров");
  EXPECT_EQ(resets.count(), 0);
  // The rows are 0 to 2, so row 3 is refused.
  EXPECT_FALSE(model.MoveToRow(3));

  table.Edit();  // an edit is never ended by the grid
  EXPECT_FALSE(model.MoveToRow(0));
  EXPECT_EQ(table.State(), data::DataSetState::Edit);
  table.Cancel();

  table.DisableControls();  // nor is a dataset moved while it is being walked
  EXPECT_FALSE(model.MoveToRow(0));
  table.EnableControls();
  // Both refused moves have left the dataset on the record chosen by MoveToRow(2).
  EXPECT_EQ(table.FieldByName("LAST_NAME").AsString(), "Сидоров");
}

}  // namespace
