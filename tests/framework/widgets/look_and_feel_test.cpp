// The look every window shares: the header sort arrows of the style.
#include "framework/widgets/look_and_feel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>

#include "tests/core/qt_app_helper.h"

namespace {

// The widths of the arrow's rows, from its top to its bottom: the dark
// pixels of each row of a header of one empty section with the indicator.
std::vector<int> ArrowRows(Qt::SortOrder order) {
  QStandardItemModel model(0, 1);
  model.setHorizontalHeaderLabels({QString()});
  QHeaderView header(Qt::Horizontal);
  header.setModel(&model);
  header.setSortIndicatorShown(true);
  header.setSortIndicator(0, order);
  header.resize(120, 30);
  const QImage image = header.grab().toImage();
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    int dark = 0;
    for (int x = 4; x < image.width() - 4; ++x) dark += qGray(image.pixel(x, y)) < 128;
    if (dark > 0 && dark < 20) rows.push_back(dark);
  }
  return rows;
}

TEST(LookAndFeel, SortArrowsPointUpForAscendingAndDownForDescending) {
  test::EnsureQtApplication();
  widgets::SetLookAndFeel();
  const std::vector<int> ascending = ArrowRows(Qt::AscendingOrder), descending = ArrowRows(Qt::DescendingOrder);
  ASSERT_GE(ascending.size(), 2u);
  ASSERT_GE(descending.size(), 2u);
  EXPECT_LT(ascending.front(), ascending.back()) << "narrow at the top: up";
  EXPECT_GT(descending.front(), descending.back()) << "narrow at the bottom: down";
}

}  // namespace
