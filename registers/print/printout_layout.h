// The printed register's layout, in millimetres from the top left corner of
// the printable area (inside the margins), and its division into pages.
//
//   band            height  contents
//   title           41      once, on the first page: one text box of 190 mm, 13 pt bold, five lines
//   column header   8       on every page, above its rows: five framed cells, 10 pt bold, centred
//   data            6       one per row: five framed cells, 9 pt, centred vertically
//   footer          48      once, after the last row: "Итого:" (161 mm) and the total (29 mm),
//                           framed, 8 mm high, 10 pt bold, right-aligned; the signature box
//                           (36 x 22 mm, 10 pt) 20 mm below the band's top, 11 mm from the left
//
// Columns: № 11, "Номер СКС" 49, "Фамилия, имя, отчество" 82, "Сумма" 29,
// "ВЗС" 19 — 190 mm in all. Texts keep two blanks from the frame on the
// side they are aligned to (the template's "  " before or after them).
//
// A page holds the bands that fit in whole; rows that do not fit continue
// on the next page under a repeated column header, and so does a footer that
// no longer fits after the last row. Every page holds at least one band
// after its column header, however short the page.
#pragma once

#include <vector>

namespace registers::printout {

inline constexpr double kPageWidth = 210;   // A4 portrait
inline constexpr double kPageHeight = 297;
inline constexpr double kMargin = 10;       // on every side
inline constexpr double kUsableWidth = 190;
inline constexpr double kUsableHeight = 277;

inline constexpr double kTitleHeight = 41;
inline constexpr double kHeaderHeight = 8;
inline constexpr double kRowHeight = 6;
inline constexpr double kFooterHeight = 48;
inline constexpr double kTotalHeight = 8;
inline constexpr double kTotalCaptionWidth = 161;
inline constexpr double kTotalWidth = 29;
inline constexpr double kSignatureLeft = 11;
inline constexpr double kSignatureTop = 20;  // below the footer's top
inline constexpr double kSignatureWidth = 36;
inline constexpr double kSignatureHeight = 22;

inline constexpr double kColumnWidths[] = {11, 49, 82, 29, 19};
inline constexpr int kColumnCount = 5;

inline constexpr double kTitlePoints = 13;
inline constexpr double kHeaderPoints = 10;
inline constexpr double kRowPoints = 9;
inline constexpr double kFooterPoints = 10;

inline constexpr double kFrameWidth = 0.25;  // the cells' frame lines

// The left edge of column c (0 ≤ c ≤ kColumnCount; kColumnCount gives the right edge).
double ColumnLeft(int c);

// One page: whether it starts with the title, the rows it prints (rows
// [firstRow, firstRow + rowCount) of the printout) and whether the footer
// ends it. Every page has the column header.
struct PageBands {
  bool title = false;
  int firstRow = 0;
  int rowCount = 0;
  bool footer = false;
  bool operator==(const PageBands&) const = default;
};

// The pages of a register of `rows` rows on pages whose printable area is
// usableHeight millimetres high.
std::vector<PageBands> Paginate(int rows, double usableHeight = kUsableHeight);

// The top of each band of a page, in the order title, column header, rows,
// footer (a band the page lacks gets no entry: title and footer are -1).
struct BandTops {
  double title = -1;
  double header = 0;
  double firstRow = 0;  // row k of the page at firstRow + k * kRowHeight
  double footer = -1;
};
BandTops TopsOf(const PageBands& page);

}  // namespace registers::printout
