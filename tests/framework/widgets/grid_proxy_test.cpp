/*
 * Tests sorting, filtering and prefix search in the grid's proxy, which stands between the grid
 * and a model over a dataset. Each test fills an in-memory table, passes it through the model to
 * the proxy, and reads back the name column from top to bottom as one string. The order of the
 * names thus shows the order of the rows, and missing names show filtered rows.
 */
#include "framework/widgets/grid_proxy.h"

#include <gtest/gtest.h>

#include "framework/widgets/dataset_model.h"
#include "tests/core/qt_app_helper.h"
#include "tests/framework/widgets/grid_fixture.h"

namespace {

using test::Person;
using test::Ymd;
using widgets::GridSortOrder;

// Positions in PeopleColumns(); column 0 there is the check box.
constexpr int kName = 1, kSumma = 2, kDate = 3;

class GridProxyTest : public ::testing::Test {
 protected:
  void Show(const std::vector<Person>& people) {
    test::EnsureQtApplication();
    test::OpenPeople(table, people);
    model.SetDataSet(&table, test::PeopleColumns());
    proxy.SetModel(&model);
  }
  std::string Names() const { return test::ColumnText(proxy, kName); }

  // Each member reads from the one above it, so this order destroys the proxy first and the table
  // last.
  data::MemTable table;
  widgets::DataSetModel model;
  widgets::GridProxy proxy;
};

TEST_F(GridProxyTest, TextsSortInRussianOrderLatinFirst) {
  Show({{"Жуков"}, {"Ёлкин"}, {"елисеев"}, {"Smith"}, {"Абрамов"}, {"Елисеев"}, {""}});
  struct Case {
    Qt::SortOrder order;
    const char* names;
  };
  // The empty name sorts lowest, hence the leading comma. Names that differ only in case are not a
  // tie: "елисеев" comes before "Елисеев" ascending, and the pair swaps when descending.
  const Case cases[] = {
      {Qt::AscendingOrder, ",Smith,Абрамов,елисеев,Елисеев,Ёлкин,Жуков"},
      {Qt::DescendingOrder, "Жуков,Ёлкин,Елисеев,елисеев,Абрамов,Smith,"},
  };
  for (const Case& c : cases) {
    proxy.SetSortOrder({{kName, c.order}});
    EXPECT_EQ(Names(), c.names) << c.order;
  }
  // An empty list of keys brings back the table's own order.
  proxy.SetSortOrder({});
  EXPECT_EQ(Names(), "Жуков,Ёлкин,елисеев,Smith,Абрамов,Елисеев,");
}

TEST_F(GridProxyTest, NumbersAndDatesSortByValue) {
  // As texts, 100 would sort before 20; by value the order is -3, 9.5, 20, 100, that is c, b, d,
  // a. January 9 and 10 check the same for dates.
  Show({{"a", 100, Ymd(2024, 1, 10)}, {"b", 9.5, Ymd(2023, 12, 31)}, {"c", -3, {}}, {"d", 20, Ymd(2024, 1, 9)}});
  struct Case {
    int column;
    Qt::SortOrder order;
    const char* names;
  };
  const Case cases[] = {
      {kSumma, Qt::AscendingOrder, "c,b,d,a"},
      {kSumma, Qt::DescendingOrder, "a,d,b,c"},
      {kDate, Qt::AscendingOrder, "c,b,d,a"},  // no date first
      {kDate, Qt::DescendingOrder, "a,d,b,c"},
  };
  for (const Case& c : cases) {
    proxy.SetSortOrder({{c.column, c.order}});
    EXPECT_EQ(Names(), c.names) << c.column << " " << c.order;
  }
}

TEST_F(GridProxyTest, TwoKeysDescendingAndTiesKeepTableOrder) {
  // The register journal's order: date descending, then number descending.
  Show({{"1", 1, Ymd(2024, 3, 1)}, {"2", 2, Ymd(2024, 3, 2)}, {"3", 2, Ymd(2024, 3, 1)},
        {"4", 1, Ymd(2024, 3, 2)}, {"5", 2, Ymd(2024, 3, 1)}});
  proxy.SetSortOrder({{kDate, Qt::DescendingOrder}, {kSumma, Qt::DescendingOrder}});
  // March 2 comes first, with 2 (amount 2) before 4 (amount 1). On March 1, rows 3 and 5 tie on
  // both keys and keep their table order even though both keys descend; row 1 has the smaller
  // amount.
  EXPECT_EQ(Names(), "2,4,3,5,1");
  proxy.SetSortOrder({{kDate, Qt::AscendingOrder}});
  EXPECT_EQ(Names(), "1,3,5,2,4");
}

TEST_F(GridProxyTest, ASortedRowMovesWhenItsValueChanges) {
  Show({{"Б"}, {"В"}, {"Г"}});
  proxy.SetSortOrder({{kName, Qt::AscendingOrder}});
  table.Last();
  table.Edit();
  table.FieldByName("LAST_NAME").SetAsString("А");
  table.Post();
  // "Г" was last and became "А", so its row is now first without the sort order being set again.
  EXPECT_EQ(Names(), "А,Б,В");
}

TEST_F(GridProxyTest, FilterRowNarrowsByContainedTextIgnoringCase) {
  Show({{"Петров", 1}, {"ПЁТР", 1234.5}, {"Сидоров", 2}, {"petrov", 3}});
  struct Case {
    int column;
    const char* text;
    const char* names;
  };
  // The letters "е" and "ё" are distinct here: "пет" finds "Петров" but not "ПЁТР". Amounts are
  // matched as shown, so "234,5" is found in 1234.5 with its decimal comma.
  const Case cases[] = {
      {kName, "пет", "Петров"},
      {kName, "ОВ", "Петров,Сидоров"},
      {kName, "ёт", "ПЁТР"},
      {kName, "PETR", "petrov"},
      {kSumma, "1 2", ""},       // the shown text has a non-breaking space
      {kSumma, "234,5", "ПЁТР"},
      {kName, "", "Петров,ПЁТР,Сидоров,petrov"},
  };
  for (const Case& c : cases) {
    proxy.ClearFilterTexts();
    proxy.SetFilterText(c.column, QString::fromUtf8(c.text));
    EXPECT_EQ(Names(), c.names) << c.text;
  }
  proxy.ClearFilterTexts();
  proxy.SetFilterText(kName, QStringLiteral("ов"));
  proxy.SetFilterText(kSumma, QStringLiteral("2"));
  // Filters on several columns must all match: "ов" leaves Петров and Сидоров, and only the latter
  // has a 2 in its amount.
  EXPECT_EQ(Names(), "Сидоров");
  EXPECT_EQ(table.RecordCount(), 4);  // the dataset is not filtered
}

TEST_F(GridProxyTest, RowStartingWithFindsTheFirstShownRowFromAStart) {
  Show({{"Петров"}, {"Иванов"}, {"петрушин"}, {"Сидоров"}});
  proxy.SetSortOrder({{kName, Qt::AscendingOrder}});  // Иванов, Петров, петрушин, Сидоров
  struct Case {
    const char* text;
    int from, row;
  };
  // Rows are counted in the sorted order. The start row itself is included ("пет" from 2 gives 2),
  // and the search does not wrap round: from 3 it gives -1 although rows 1 and 2 match.
  const Case cases[] = {{"пет", 0, 1}, {"ПЕТР", 0, 1}, {"петру", 0, 2}, {"пет", 2, 2},
                        {"пет", 3, -1}, {"и", 0, 0}, {"я", 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(proxy.RowStartingWith(kName, QString::fromUtf8(c.text), c.from), c.row) << c.text << " " << c.from;
  EXPECT_EQ(proxy.RowStartingWith(99, QStringLiteral("и")), -1);
}

}  // namespace
