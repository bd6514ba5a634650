/*
 * Divides a register's rows into pages and works out where the bands of a page begin, in
 * millimetres. Paginate decides what a page holds and TopsOf turns one such page into positions.
 * Both stack the same band heights, so a change of order or height rule has to be made in both.
 */
#include "registers/print/printout_layout.h"

namespace registers::printout {

namespace {

// Whether a band of height h starting at top still ends on the page (a
// thousandth of a millimetre of rounding allowed).
bool Fits(double top, double h, double usableHeight) { return top + h <= usableHeight + 1e-3; }

}  // namespace

double ColumnLeft(int c) {
  double x = 0;
  for (int i = 0; i < c && i < kColumnCount; ++i) x += kColumnWidths[i];
  return x;
}

std::vector<PageBands> Paginate(int rows, double usableHeight) {
  std::vector<PageBands> pages;
  int next = 0;
  bool footerDone = false;
  while (!footerDone) {
    PageBands page;
    page.title = pages.empty();
    page.firstRow = next;
    double y = (page.title ? kTitleHeight : 0) + kHeaderHeight;
    bool bandPlaced = false;
    // On 277 mm the first page takes 38 rows (41 + 8 + 38 * 6 = 277), or 30 with the footer.
    // !bandPlaced forces one band onto a page too short for it; without that the outer loop would
    // never end.
    while (next < rows && (Fits(y, kRowHeight, usableHeight) || !bandPlaced)) {
      y += kRowHeight;
      ++next;
      bandPlaced = true;
    }
    page.rowCount = next - page.firstRow;
    if (next == rows && (Fits(y, kFooterHeight, usableHeight) || !bandPlaced)) {
      page.footer = true;
      footerDone = true;
    }
    pages.push_back(page);
  }
  return pages;
}

BandTops TopsOf(const PageBands& page) {
  BandTops tops;
  double y = 0;
  if (page.title) {
    tops.title = 0;
    y = kTitleHeight;
  }
  tops.header = y;
  tops.firstRow = y + kHeaderHeight;
  if (page.footer) tops.footer = tops.firstRow + page.rowCount * kRowHeight;
  return tops;
}

}  // namespace registers::printout
