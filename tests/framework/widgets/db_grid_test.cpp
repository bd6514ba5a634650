/*
 * Tests the whole grid as a user meets it: table view, filter row, footer and navigator over an
 * in-memory dataset. Rows pass from the dataset through the model's snapshot to a sorting and
 * filtering proxy, so a row on screen and a record number are different things. The dataset's
 * current record and the focused row follow each other in both directions. Most tests act on one
 * side, by mouse, keyboard or dataset call, and check the other through Current, Shown or Info.
 */
#include "framework/widgets/db_grid.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

#include "framework/widgets/grid_filter_row.h"
#include "framework/widgets/grid_footer.h"
#include "framework/widgets/grid_navigator.h"
#include "tests/core/qt_app_helper.h"
#include "tests/framework/widgets/grid_fixture.h"

namespace {

using test::Person;
using test::Ymd;

// Positions in test::PeopleColumns, the same in model, proxy and view. Column 3 is the date and
// column 4 the hidden mark.
constexpr int kMark = 0, kName = 1, kSumma = 2;

// Петров (marked), Иванов, Сидоров in table order; the grid sorts by name:
// Иванов, Петров, Сидоров.
class DbGridTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureQtApplication(); }

  void SetUp() override {
    test::OpenPeople(table, {{"Петров", 10.5, Ymd(2024, 1, 3), "*"},
                             {"Иванов", 1234.56, Ymd(2023, 5, 1), ""},
                             {"Сидоров", 0, {}, ""}});
    grid.SetDataSet(&table, test::PeopleColumns());
    grid.SetSortOrder({{kName, Qt::AscendingOrder}});
    grid.resize(640, 400);
    grid.show();
    // Clicks, cell positions and grabbed pixels need a window that is laid out and on screen, so a
    // grid that never appears ends the test here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }

  // Current reads the dataset and Shown reads the proxy, so comparing them shows whether the two
  // sides agree.
  std::string Current() const { return table.FieldByName("LAST_NAME").AsString(); }
  std::string Shown() const { return test::ColumnText(*grid.Proxy(), kName); }
  // The row counts in the sorted and filtered order on screen, not in table order. The point is in
  // viewport coordinates, which is why clicks are sent to the viewport.
  QPoint CellCentre(int row, int column) const {
    return grid.View()->visualRect(grid.Proxy()->index(row, column)).center();
  }
  void Click(int row, int column) { QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, CellCentre(row, column)); }
  // What a window system sends for a double-click (QTest::mouseDClick sends
  // only the third of these).
  void DoubleClick(int row, int column) {
    QWidget* viewport = grid.View()->viewport();
    const QPoint at = CellCentre(row, column);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
  }
  // Types text into the view, Cyrillic included (QTest::keyClicks knows ASCII only).
  void Type(const QString& text) {
    // The key code is taken from the upper-case letter, as for a real key, while the event's text
    // carries the character as typed.
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, grid.View(), static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }
  std::string Info() const { return grid.Navigator()->Info().toStdString(); }

  // Declared before the grid, so that the grid is destroyed first, while its dataset still exists.
  data::MemTable table;
  widgets::DbGrid grid;
};

TEST_F(DbGridTest, TheFocusFollowsTheDatasetsMoves) {
  EXPECT_EQ(Shown(), "Иванов,Петров,Сидоров");
  table.First();
  // Record 1, Петров, stands at row 1 because the grid sorts by name. Next goes to record 2,
  // Иванов, and so the focus moves up to row 0.
  EXPECT_EQ(grid.FocusedRowIndex(), 1);
  table.Next();
  EXPECT_EQ(grid.FocusedRowIndex(), 0);
  ASSERT_TRUE(table.Locate("LAST_NAME", data::Value("Сидоров")));
  EXPECT_EQ(grid.FocusedRowIndex(), 2);
  table.SetRecNo(1);
  EXPECT_EQ(grid.FocusedRowIndex(), 1);
}

TEST_F(DbGridTest, TheDatasetFollowsTheFocusedRow) {
  grid.SetFocusedRowIndex(0);
  EXPECT_EQ(Current(), "Иванов");
  QTest::keyClick(grid.View(), Qt::Key_Down);
  EXPECT_EQ(Current(), "Петров");
  Click(2, kName);
  EXPECT_EQ(Current(), "Сидоров");
  // An index outside the rows is brought to the nearest end: 99 gives row 2 and -5 gives row 0,
  // and the dataset follows.
  grid.SetFocusedRowIndex(99);
  EXPECT_EQ(grid.FocusedRowIndex(), 2);
  grid.SetFocusedRowIndex(-5);
  EXPECT_EQ(grid.FocusedRowIndex(), 0);
  EXPECT_EQ(Current(), "Иванов");
}

TEST_F(DbGridTest, ARereadingThatChangesTheRecordsKeepsTheFocusedIndex) {
  grid.SetFocusedRowIndex(1);  // Петров
  table.OnFilterRecord = [](data::DataSet& ds) { return ds.FieldByName("LAST_NAME").AsString() != "Петров"; };
  table.SetFiltered(true);  // goes to the first record, Иванов, at row 0
  EXPECT_EQ(Shown(), "Иванов,Сидоров");
  // The index wins over the record here: the focus stays at row 1, where Сидоров now stands, and
  // the dataset is moved there from Иванов.
  EXPECT_EQ(grid.FocusedRowIndex(), 1);
  EXPECT_EQ(Current(), "Сидоров");

  table.OnFilterRecord = [](data::DataSet&) { return false; };
  // Replacing the handler alone does not run the filter again; Refresh does.
  table.Refresh();
  // With no rows there is no focus, and the navigator shows 0 of 0.
  EXPECT_EQ(grid.FocusedRowIndex(), -1);
  EXPECT_EQ(Info(), "Запись 0 из 0");
  table.OnFilterRecord = nullptr;
  table.Refresh();  // filled again: the index noted before it emptied
  EXPECT_EQ(grid.FocusedRowIndex(), 1);
  EXPECT_EQ(Current(), "Петров");
}

TEST_F(DbGridTest, FootersCountAndSumTheRowsShown) {
  const widgets::GridFooter& footer = *grid.Footer();
  // Each column has its own kind of footer: the mark column counts marked rows, the name column
  // counts rows, and the sum column adds up 10.5 + 1234.56 + 0 = 1245.06. The date column has
  // none.
  EXPECT_EQ(footer.Text(kMark).toStdString(), "1");
  EXPECT_EQ(footer.Text(kName).toStdString(), "3");
  EXPECT_EQ(footer.Text(kSumma).toStdString(), "1\u00A0245,06");
  EXPECT_EQ(footer.Text(3).toStdString(), "");

  // The filter looks for the text anywhere in the cell, so the common ending keeps all three rows.
  grid.FilterRow()->Box(kName)->setText("ов");
  EXPECT_EQ(Shown(), "Иванов,Петров,Сидоров");
  // Case does not matter. The footers follow the filter: one row is left, Иванов, which is
  // unmarked, so the mark count falls to 0.
  grid.FilterRow()->Box(kName)->setText("иванов");
  EXPECT_EQ(footer.Text(kName).toStdString(), "1");
  EXPECT_EQ(footer.Text(kMark).toStdString(), "0");
  EXPECT_EQ(footer.Text(kSumma).toStdString(), "1\u00A0234,56");
  grid.FilterRow()->Box(kName)->clear();

  ASSERT_TRUE(table.Locate("LAST_NAME", data::Value("Сидоров")));
  table.Edit();
  table.FieldByName("SELECTED").SetAsString("*");
  table.Post();
  // A post that updates only one row must reach the footer too: Петров and now Сидоров are marked.
  EXPECT_EQ(footer.Text(kMark).toStdString(), "2");
}

TEST_F(DbGridTest, AClickOnTheCheckBoxColumnIsOnlyAClick) {
  QSignalSpy clicked(&grid, &widgets::DbGrid::CellClicked);
  QSignalSpy doubleClicked(&grid, &widgets::DbGrid::CellDoubleClicked);
  Click(1, kMark);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked[0][0].toInt(), 1);
  EXPECT_EQ(clicked[0][1].toInt(), kMark);
  EXPECT_EQ(Current(), "Петров");
  // On the check box column both halves of a fast double click count as clicks, so that quick
  // clicking does not lose a toggle. With the first click that makes three.
  DoubleClick(2, kMark);
  EXPECT_EQ(doubleClicked.count(), 0);
  ASSERT_EQ(clicked.count(), 3);  // each click of the two
  EXPECT_EQ(clicked[1][0].toInt(), 2);
  EXPECT_EQ(clicked[2][0].toInt(), 2);
  EXPECT_EQ(table.FieldByName("SELECTED").AsString(), "");  // the grid changes nothing itself

  clicked.clear();
  DoubleClick(0, kSumma);
  // On an ordinary column the same events give one double-click signal, with the row and column of
  // the cell.
  ASSERT_EQ(doubleClicked.count(), 1);
  EXPECT_EQ(doubleClicked[0][0].toInt(), 0);
  EXPECT_EQ(doubleClicked[0][1].toInt(), kSumma);
  EXPECT_EQ(Current(), "Иванов");
}

TEST_F(DbGridTest, EnterSpaceAndDeleteGoToTheOwner) {
  grid.SetFocusedRowIndex(0);
  QSignalSpy keys(&grid, &widgets::DbGrid::KeyPressed);
  const int owned[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Delete};
  for (const int key : owned) QTest::keyClick(grid.View(), static_cast<Qt::Key>(key));
  // Down belongs to the view: it moves the focus and is not reported, so the count below stays at
  // four.
  QTest::keyClick(grid.View(), Qt::Key_Down);
  ASSERT_EQ(keys.count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(keys[i][0].toInt(), owned[i]);
  // Delete and Enter were only reported. The record is still there and no edit was begun; acting
  // on the keys is left to the owner.
  EXPECT_EQ(table.RecordCount(), 3);
  EXPECT_EQ(table.State(), data::DataSetState::Browse);
  EXPECT_EQ(grid.FocusedRowIndex(), 1);
}

TEST_F(DbGridTest, TypingSearchesTheSortedColumn) {
  // Sorts between Петров and Сидоров, so two rows now share the beginning "Петр".
  test::AppendPerson(table, {"Петрушин"});
  grid.SetFocusedRowIndex(0);
  Type(QStringLiteral("с"));
  EXPECT_EQ(Current(), "Сидоров");
  Type(QStringLiteral("я"));  // no such row: ignored
  // No name begins with "ся", so the second letter is not added to the search text and the focus
  // stays on Сидоров.
  EXPECT_EQ(grid.SearchText().toStdString(), "с");
  QTest::keyClick(grid.View(), Qt::Key_Up);  // a move starts a new text
  EXPECT_EQ(grid.SearchText().toStdString(), "");
  // Up went to Петрушин, which also begins this way, yet the search ends on Петров: it takes the
  // first match in the sorted order. Case is ignored.
  Type(QStringLiteral("ПЕТ"));
  EXPECT_EQ(Current(), "Петров");
  // Typing on extends the text to "ПЕТру", which Петров no longer matches.
  Type(QStringLiteral("ру"));
  EXPECT_EQ(Current(), "Петрушин");
  EXPECT_EQ(grid.SearchText().toStdString(), "ПЕТру");
}

TEST_F(DbGridTest, TheNavigatorMovesAndTellsThePosition) {
  // The offscreen platform names no icon folders; the theme is installed there.
  QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
  // Belongs to no grid, so the texts, icons and the empty position can be checked without any
  // dataset.
  const widgets::GridNavigator fresh;
  struct Button {
    QToolButton* button;
    const char* hint;
    const char* icon;
  };
  const Button buttons[] = {{fresh.FirstButton(), "Первая запись", "go-first"},
                            {fresh.PriorButton(), "Предыдущая запись", "go-previous"},
                            {fresh.NextButton(), "Следующая запись", "go-next"},
                            {fresh.LastButton(), "Последняя запись", "go-last"}};
  for (const Button& b : buttons) {
    EXPECT_EQ(b.button->toolTip().toStdString(), b.hint);
    EXPECT_EQ(b.button->accessibleName().toStdString(), b.hint);
    EXPECT_EQ(b.button->icon().name().toStdString(), b.icon);
    // The buttons never take the focus, so a click on one leaves the keyboard with the table.
    EXPECT_EQ(b.button->focusPolicy(), Qt::NoFocus);
  }
  EXPECT_EQ(fresh.Info().toStdString(), "Запись 0 из 0");

  widgets::GridNavigator& nav = *grid.Navigator();
  grid.SetFocusedRowIndex(0);
  EXPECT_EQ(Info(), "Запись 1 из 3");
  // At an end of the rows the buttons that lead no further are disabled: Prior on the first row
  // and Next on the last.
  EXPECT_FALSE(nav.PriorButton()->isEnabled());
  nav.NextButton()->click();
  EXPECT_EQ(Info(), "Запись 2 из 3");
  EXPECT_EQ(Current(), "Петров");
  nav.LastButton()->click();
  EXPECT_EQ(Info(), "Запись 3 из 3");
  EXPECT_FALSE(nav.NextButton()->isEnabled());
  nav.PriorButton()->click();
  EXPECT_EQ(Current(), "Петров");
  nav.FirstButton()->click();
  EXPECT_EQ(Current(), "Иванов");
}

TEST_F(DbGridTest, TheFilterRowHasABoxOverEachFilterableColumn) {
  const widgets::GridFilterRow& row = *grid.FilterRow();
  EXPECT_EQ(row.Box(kMark), nullptr);
  EXPECT_EQ(row.Box(4), nullptr);  // hidden
  ASSERT_NE(row.Box(kName), nullptr);
  EXPECT_EQ(row.Box(kName)->accessibleName().toStdString(), "Фильтр: Фамилия");
  EXPECT_EQ(row.Box(kSumma)->accessibleName().toStdString(), "Фильтр: Сумма");
  const QHeaderView* header = grid.View()->horizontalHeader();
  for (const int column : {kName, kSumma}) {
    const QRect box = row.Box(column)->geometry();
    // The box is placed within the filter row and the section within the header, so both are
    // converted to the grid's coordinates before they are compared.
    const QPoint sectionLeft = header->mapTo(&grid, QPoint(header->sectionViewportPosition(column), 0));
    EXPECT_EQ(row.mapTo(&grid, box.topLeft()).x(), sectionLeft.x()) << column;
    EXPECT_EQ(box.width(), header->sectionSize(column)) << column;
  }
  // "234" occurs only in the sum 1234.56, which belongs to Иванов.
  row.Box(kSumma)->setText("234");
  EXPECT_EQ(Shown(), "Иванов");
}

TEST_F(DbGridTest, AHeaderClickSortsBySortableColumnsOnly) {
  QHeaderView* header = grid.View()->horizontalHeader();
  const auto clickHeader = [&](int column) {
    // The middle of the section is clicked, because near its edges the header starts a resize
    // instead of a sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
  };
  // The fixture already sorts by name ascending, so the first click on that header turns the order
  // round.
  clickHeader(kName);
  EXPECT_EQ(Shown(), "Сидоров,Петров,Иванов");
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  clickHeader(kSumma);
  EXPECT_EQ(Shown(), "Сидоров,Петров,Иванов");  // 0, 10.5, 1234.56
  clickHeader(kMark);
  // Names descending and sums ascending give the same order of rows here, so it is the indicator's
  // section that tells which column sorts. The mark column is not sortable and leaves it alone.
  EXPECT_EQ(header->sortIndicatorSection(), kSumma);
  EXPECT_EQ(Shown(), "Сидоров,Петров,Иванов");
}

TEST_F(DbGridTest, MarkedRowsArePaleYellowUnlessSelected) {
  grid.SetRowColour([](const widgets::GridRowValues& row) -> std::optional<QColor> {
    if (row.Text("SELECTED") == "*") return QColor(255, 255, 204);
    return std::nullopt;
  });
  const auto pixel = [&](int row) {
    const QImage image = grid.View()->viewport()->grab().toImage();
    const QRect cell = grid.View()->visualRect(grid.Proxy()->index(row, kName));
    // Taken three pixels inside the right edge, halfway down: the names are aligned left, so this
    // spot shows background rather than text.
    return QColor(image.pixel(cell.right() - 3, cell.center().y()));
  };
  grid.SetFocusedRowIndex(0);
  EXPECT_EQ(pixel(1), QColor(255, 255, 204));  // Петров, marked
  EXPECT_NE(pixel(2), QColor(255, 255, 204));
  grid.SetFocusedRowIndex(1);
  // The selection is painted over the row's own colour, so the focused row stays recognisable even
  // when it is marked.
  EXPECT_NE(pixel(1), QColor(255, 255, 204));
}

TEST_F(DbGridTest, CaptionsAndCellsReachAccessibility) {
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(grid.View());
  ASSERT_NE(view, nullptr);
  QAccessibleTableInterface* cells = view->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->columnDescription(kName).toStdString(), "Фамилия");
  EXPECT_EQ(cells->columnCount(), 4) << "the hidden column is not shown to screen readers either";
  struct Case {
    int row, column;
    const char* text;
  };
  const Case cases[] = {{0, kName, "Иванов"}, {1, kMark, "Да"}, {0, kMark, ""}, {2, kSumma, "0,00"}};
  // Rows are in grid order, so row 1 is the marked Петров. Screen readers get the formatted text
  // of a cell, "0,00" and "Да", not the stored value.
  for (const Case& c : cases) {
    QAccessibleInterface* cell = cells->cellAt(c.row, c.column);
    ASSERT_NE(cell, nullptr) << c.row << " " << c.column;
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), c.text) << c.row << " " << c.column;
  }
}

TEST_F(DbGridTest, AHiddenColumnBeforeAShownOneIsRefusedAndChangesNothing) {
  std::vector<widgets::GridColumn> columns = test::PeopleColumns();
  // Moves the last column, the hidden one, to the front and shifts the others by one.
  std::rotate(columns.begin(), columns.end() - 1, columns.end());  // the hidden column first
  EXPECT_THROW(grid.SetDataSet(&table, columns), std::invalid_argument);
  // The columns are checked before anything is replaced, so after the exception the grid still
  // shows its old columns and rows.
  EXPECT_EQ(grid.Proxy()->columnCount(), 4);
  EXPECT_EQ(Shown(), "Иванов,Петров,Сидоров");
}

TEST_F(DbGridTest, AClosedDatasetEmptiesTheGridAndAnOpenedOneFillsIt) {
  table.Close();
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(Info(), "Запись 0 из 0");
  EXPECT_EQ(grid.Footer()->Text(kName).toStdString(), "0");
  table.Open();
  // The in-memory table reopens empty, so these two records are all that it holds.
  test::AppendPerson(table, {"Орлов"});
  test::AppendPerson(table, {"Белов"});
  EXPECT_EQ(Shown(), "Белов,Орлов");
  // Белов was added last and is the dataset's current record, but it sorts before Орлов and so has
  // the focus at row 0.
  EXPECT_EQ(grid.FocusedRowIndex(), 0);
  EXPECT_EQ(Current(), "Белов");
}

}  // namespace
