#include "registers/print/printout_layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace registers::printout {

std::ostream& operator<<(std::ostream& out, const PageBands& p) {
  return out << "{title " << p.title << ", rows " << p.firstRow << "+" << p.rowCount << ", footer " << p.footer
             << "}";
}

}  // namespace registers::printout

namespace {

using registers::printout::PageBands;
using registers::printout::Paginate;

TEST(PrintoutLayout, ColumnsFillTheUsableWidth) {
  using namespace registers::printout;
  const double lefts[] = {0, 11, 60, 142, 171, 190};
  for (int c = 0; c <= kColumnCount; ++c) EXPECT_DOUBLE_EQ(ColumnLeft(c), lefts[c]) << c;
  EXPECT_DOUBLE_EQ(kTotalCaptionWidth + kTotalWidth, kUsableWidth);
}

TEST(PrintoutLayout, RowsAndTheFooterGoOnWhilePagesHoldThem) {
  // The first page holds the title (41) and the column header (8), so 38
  // rows of 6 mm in 277 mm; each further page 44 rows under its header. The
  // 48 mm footer goes after the last row, or onto a page of its own.
  struct Case {
    int rows;
    double height;
    std::vector<PageBands> pages;
  };
  const Case cases[] = {
      {0, 277, {{true, 0, 0, true}}},
      {1, 277, {{true, 0, 1, true}}},
      {30, 277, {{true, 0, 30, true}}},  // 49 + 180 + 48 = 277: the footer just fits
      {31, 277, {{true, 0, 31, false}, {false, 31, 0, true}}},
      {38, 277, {{true, 0, 38, false}, {false, 38, 0, true}}},
      {39, 277, {{true, 0, 38, false}, {false, 38, 1, true}}},
      {60, 277, {{true, 0, 38, false}, {false, 38, 22, true}}},
      {82, 277, {{true, 0, 38, false}, {false, 38, 44, false}, {false, 82, 0, true}}},
      {83, 277, {{true, 0, 38, false}, {false, 38, 44, false}, {false, 82, 1, true}}},
      // A page too short for a band after the header still takes one.
      {2, 45, {{true, 0, 1, false}, {false, 1, 1, false}, {false, 2, 0, true}}},
      {0, 45, {{true, 0, 0, true}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Paginate(c.rows, c.height), c.pages) << c.rows << " rows, " << c.height;
}

TEST(PrintoutLayout, BandTopsFollowEachOther) {
  using registers::printout::TopsOf;
  const auto first = TopsOf({true, 0, 38, false});
  EXPECT_EQ(first.title, 0);
  EXPECT_EQ(first.header, 41);
  EXPECT_EQ(first.firstRow, 49);
  EXPECT_EQ(first.footer, -1);
  const auto next = TopsOf({false, 38, 22, true});
  EXPECT_EQ(next.title, -1);
  EXPECT_EQ(next.header, 0);
  EXPECT_EQ(next.firstRow, 8);
  EXPECT_EQ(next.footer, 8 + 22 * 6);
}

TEST(PrintoutLayout, FiveThousandRowsNeedAHundredAndFourteenPages) {
  const std::vector<PageBands> pages = Paginate(5000);
  // 38 on the first page, then 44 a page: 4962 = 112 * 44 + 34.
  ASSERT_EQ(pages.size(), 114u);
  int next = 0;
  for (const PageBands& p : pages) {
    EXPECT_EQ(p.firstRow, next);
    next += p.rowCount;
  }
  EXPECT_EQ(next, 5000);
  EXPECT_EQ(pages.back(), (PageBands{false, 4966, 34, true}));
}

}  // namespace
