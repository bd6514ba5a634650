#include "registers/print/printout_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "build_constants.h"
#include "pdf_text.h"
#include "registers/print/printout_layout.h"
#include "tests/core/qt_app_helper.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace layout = registers::printout;
using pdf_test::Box;
using pdf_test::FindPhrase;
using pdf_test::PdfText;
using registers::PrintoutRow;
using registers::RegisterPrintout;

constexpr double kTolerance = 0.5;  // mm
constexpr double kMmPerPoint = 25.4 / 72;
// A blank of Liberation Sans (and of Arial) advances 569/2048 of the size.
double Blanks2(double points) { return 2 * 569.0 / 2048 * points * kMmPerPoint; }
// The height poppler gives a word: the font's ascent and descent, 1.117 of the size.
double WordHeight(double points) { return 1.117 * points * kMmPerPoint; }
// The distance between the lines of a text box: 1.15 of the size.
double LineStep(double points) { return 1.15 * points * kMmPerPoint; }

// Page coordinates of a layout position (the printable area starts at the margins).
double PageX(double x) { return layout::kMargin + x; }
double PageY(double y) { return layout::kMargin + y; }

// The text as poppler splits it into words: a non-breaking space separates them too.
std::string Words(std::string text) {
  for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, " ");
  return text;
}

enum class Side { Left, Right, Centre };

// Where a text should stand: its side's edge (or centre) across, and its
// centre down (cells) or its top (lines of a text box).
struct Place {
  std::string text;
  Side side;
  double x;
  double y;
  bool yIsTop;
  double points;
};

class PrintoutPdfTest : public ::testing::Test {
 protected:
  PrintoutPdfTest() { test::EnsureQtApplication(); }

  PdfText Print(const RegisterPrintout& p) {
    registers::WriteRegisterPdf(pdf_.string(), p);
    return pdf_test::ReadText(pdf_);
  }

  // The text stands at the place: of the runs of words that read it on the
  // page, the one nearest to the place is there, in the size of the place.
  static void ExpectAt(const PdfText& text, int page, const Place& place) {
    const std::vector<Box> found = FindPhrase(text, page, Words(place.text));
    ASSERT_FALSE(found.empty()) << "«" << place.text << "» on page " << page;
    const auto across = [&](const Box& b) {
      return place.side == Side::Left ? b.left : place.side == Side::Right ? b.right : b.CentreX();
    };
    const auto down = [&](const Box& b) { return place.yIsTop ? b.top : b.CentreY(); };
    const auto distance = [&](const Box& b) { return std::hypot(across(b) - place.x, down(b) - place.y); };
    const Box& b = *std::min_element(found.begin(), found.end(),
                                     [&](const Box& x, const Box& y) { return distance(x) < distance(y); });
    EXPECT_NEAR(across(b), place.x, kTolerance) << "«" << place.text << "» across, page " << page;
    EXPECT_NEAR(down(b), place.y, kTolerance) << "«" << place.text << "» down, page " << page;
    EXPECT_NEAR(b.Height(), WordHeight(place.points), 0.2) << "«" << place.text << "» size, page " << page;
  }

  // The places of the column header's captions on a page whose header starts at top.
  static std::vector<Place> HeaderPlaces(double top) {
    std::vector<Place> places;
    for (int c = 0; c < layout::kColumnCount; ++c)
      places.push_back({registers::kColumnCaptions[c], Side::Centre,
                        PageX(layout::ColumnLeft(c) + layout::kColumnWidths[c] / 2), PageY(top + 4), false, 10});
    return places;
  }

  // The places of the cells of a data row whose band starts at top.
  static std::vector<Place> RowPlaces(double top, int line, const PrintoutRow& row) {
    const double y = PageY(top + 3), b = Blanks2(9);
    std::vector<Place> places = {{std::to_string(line), Side::Right, PageX(11) - b, y, false, 9},
                                 {registers::PrintedAmount(row.summa), Side::Right, PageX(171) - b, y, false, 9},
                                 {registers::PrintedAmount(row.vzs), Side::Right, PageX(190) - b, y, false, 9},
                                 {row.fio, Side::Left, PageX(60) + b, y, false, 9}};
    if (!row.ncard.empty()) places.push_back({row.ncard, Side::Left, PageX(11) + b, y, false, 9});
    return places;
  }

  static std::vector<Place> FooterPlaces(double top, const std::string& total) {
    const double b = Blanks2(10), sign = PageY(top + 20);
    return {{"Итого:", Side::Right, PageX(161) - b, PageY(top + 4), false, 10},
            {total, Side::Right, PageX(190) - b, PageY(top + 4), false, 10},
            {"Руководитель:", Side::Left, PageX(11), sign, true, 10},
            {"Главный бухгалтер:", Side::Left, PageX(11), sign + 2 * LineStep(10), true, 10},
            {"М.П.", Side::Left, PageX(11), sign + 4 * LineStep(10), true, 10}};
  }

  // The title's lines; of the last one its start, since a build's branch name may be long enough to wrap it.
  static std::vector<Place> TitlePlaces(const RegisterPrintout& p, std::size_t firstLine = 0) {
    std::vector<Place> places;
    std::vector<std::string> lines = registers::TitleLines(p);
    lines.back() = std::string("к/сч ") + build::kCorrAccount;
    for (std::size_t k = 0; k < lines.size(); ++k)
      places.push_back({lines[k], Side::Left, PageX(0), PageY((k + firstLine) * LineStep(13)), true, 13});
    return places;
  }

  const testsupport::TempFolder folder_{"printout-"};
  const fs::path pdf_ = folder_.Path("register.pdf");
};

RegisterPrintout ThreeRows() {
  return {"ООО «Ромашка»",
          "0012н",
          *data::Date::FromYmd(2024, 3, 5),
          {{"ЯКОВЛЕВ ЯКОВ ЯКОВЛЕВИЧ", "40817810000000000001", 1234.5, 0},
           {"АНДРЕЕВ АНДРЕЙ ", "", 0, 0},
           {"БОРИСОВ БОРИС БОРИСОВИЧ", "40817810000000000002", 1000000, 250.75}}};
}

TEST_F(PrintoutPdfTest, EveryTextStandsAtItsPlace) {
  const RegisterPrintout p = ThreeRows();
  const PdfText text = Print(p);
  ASSERT_EQ(text.pages, 1);
  std::vector<Place> places = TitlePlaces(p);
  for (const Place& h : HeaderPlaces(41)) places.push_back(h);
  for (int r = 0; r < 3; ++r)
    for (const Place& c : RowPlaces(49 + 6 * r, r + 1, p.rows[r])) places.push_back(c);
  const std::string nbsp = "\u00A0";
  for (const Place& f : FooterPlaces(49 + 18, "1" + nbsp + "001" + nbsp + "234,50")) places.push_back(f);
  for (const Place& place : places) ExpectAt(text, 1, place);

  // The shown forms of the values, as the places above took them.
  EXPECT_EQ(FindPhrase(text, 1, "Реестр № 0012н от 05.03.2024 г.").size(), 1u);
  EXPECT_EQ(FindPhrase(text, 1, "1 234,50").size(), 1u);
  EXPECT_EQ(FindPhrase(text, 1, "250,75").size(), 1u);
  EXPECT_EQ(FindPhrase(text, 1, "0,00").size(), 3u);  // two rows without a ВЗС amount, one without an amount
}

TEST_F(PrintoutPdfTest, AnEmptyRegisterPrintsTitleHeaderAndAZeroTotal) {
  RegisterPrintout p = ThreeRows();
  p.rows.clear();
  const PdfText text = Print(p);
  ASSERT_EQ(text.pages, 1);
  std::vector<Place> places = TitlePlaces(p);
  for (const Place& h : HeaderPlaces(41)) places.push_back(h);
  for (const Place& f : FooterPlaces(49, "0,00")) places.push_back(f);
  for (const Place& place : places) ExpectAt(text, 1, place);
}

TEST_F(PrintoutPdfTest, SixtyRowsSpanTwoPagesWithTheColumnHeaderRepeated) {
  RegisterPrintout p = ThreeRows();
  p.rows.clear();
  double total = 0;
  for (int i = 0; i < 60; ++i) {
    // Names in the printed order, not sorted: the lines are numbered as given.
    p.rows.push_back(
        {"СОТРУДНИК" + std::to_string(60 - i) + " ИВАН ", "408178100000000" + std::to_string(10000 + i), 100.0 + i, 0});
    total += 100.0 + i;
  }
  const PdfText text = Print(p);
  ASSERT_EQ(text.pages, 2);

  // The title once, the column header on both pages; rows 1–38 on the first page, 39–60 on the second.
  EXPECT_EQ(FindPhrase(text, 1, "по зачислению денежных средств на текущие счета").size(), 1u);
  EXPECT_EQ(FindPhrase(text, 2, "по зачислению денежных средств на текущие счета").size(), 0u);
  for (const Place& h : HeaderPlaces(41)) ExpectAt(text, 1, h);
  for (const Place& h : HeaderPlaces(0)) ExpectAt(text, 2, h);
  for (int i = 0; i < 60; ++i) {
    const int page = i < 38 ? 1 : 2;
    const double top = page == 1 ? 49 + 6 * i : 8 + 6 * (i - 38);
    for (const Place& c : RowPlaces(top, i + 1, p.rows[i])) ExpectAt(text, page, c);
  }
  EXPECT_EQ(FindPhrase(text, 1, "Итого:").size(), 0u);
  for (const Place& f : FooterPlaces(8 + 22 * 6, registers::PrintedAmount(total))) ExpectAt(text, 2, f);
}

TEST_F(PrintoutPdfTest, ALongOrganizationNameWrapsWithinTheTitle) {
  RegisterPrintout p = ThreeRows();
  p.orgName = "Общество с ограниченной ответственностью «Уральские самоцветы и камнерезное производство»";
  const PdfText text = Print(p);
  // The name takes a second line; the other four lines follow it, all above the column header.
  const std::vector<Place> lines = TitlePlaces(p, 1);
  for (std::size_t k = 1; k < lines.size(); ++k) ExpectAt(text, 1, lines[k]);
  for (const pdf_test::Word& w : text.words) {
    if (w.box.top < PageY(layout::kTitleHeight)) {
      EXPECT_LT(w.box.bottom, PageY(layout::kTitleHeight)) << w.text;
    }
  }
  for (const Place& h : HeaderPlaces(41)) ExpectAt(text, 1, h);
}

TEST_F(PrintoutPdfTest, TheFontsAreLiberationSansEmbedded) {
  Print(ThreeRows());
  const std::vector<pdf_test::FontLine> fonts = pdf_test::ReadFonts(pdf_);
  ASSERT_EQ(fonts.size(), 2u);  // regular and bold
  for (const pdf_test::FontLine& f : fonts) {
    EXPECT_NE(f.name.find("LiberationSans"), std::string::npos) << f.name;
    EXPECT_TRUE(f.embedded) << f.name;
  }
}

TEST_F(PrintoutPdfTest, CellsAreFramedOnFourSides) {
  Print(ThreeRows());
  constexpr int kDpi = 100;
  const pdf_test::GreyImage page = pdf_test::RenderPage(pdf_, 1, kDpi);
  const auto px = [](double mm) { return static_cast<int>(std::lround(mm / 25.4 * kDpi)); };
  // The darkest pixel within 2 pixels of (x, y) in mm, across (vertical line) or down (horizontal line).
  const auto lineAt = [&](double x, double y, bool vertical) {
    int darkest = 255;
    for (int d = -2; d <= 2; ++d)
      darkest = std::min<int>(darkest, vertical ? page.At(px(x) + d, px(y)) : page.At(px(x), px(y) + d));
    return darkest;
  };
  // Vertical lines of the column header (51–59 mm) and of the first row (59–65 mm).
  for (double edge : {0.0, 11.0, 60.0, 142.0, 171.0, 190.0}) {
    EXPECT_LT(lineAt(PageX(edge), PageY(41 + 1), true), 128) << "header, x " << edge;
    EXPECT_LT(lineAt(PageX(edge), PageY(49 + 1), true), 128) << "row, x " << edge;
  }
  // Horizontal lines above and below the header and the rows, inside the "Сумма" column clear of its text.
  for (double edge : {41.0, 49.0, 55.0, 61.0, 67.0}) EXPECT_LT(lineAt(PageX(143), PageY(edge), false), 128) << edge;
  // The footer's two cells: 0–161 and 161–190 mm across, 8 mm high below the last row.
  for (double edge : {0.0, 161.0, 190.0}) EXPECT_LT(lineAt(PageX(edge), PageY(67 + 1), true), 128) << edge;
  for (double edge : {67.0, 75.0}) EXPECT_LT(lineAt(PageX(100), PageY(edge), false), 128) << edge;
  // No frame where none belongs: inside the signature box and between the footer cells' rows.
  EXPECT_EQ(lineAt(PageX(142), PageY(67 + 4), true), 255);
  EXPECT_EQ(lineAt(PageX(130), PageY(49 + 3), false), 255);
}

TEST_F(PrintoutPdfTest, TooWideTextsAreNarrowedIntoTheirCells) {
  RegisterPrintout p = ThreeRows();
  p.rows = {
      {"КОНСТАНТИНОПОЛЬСКИЙ-ЩЕДРИНСКИЙ АЛЕКСАНДРА ВЛАДИСЛАВОВИЧ", "40817810000000000001", 999999999999.99, 123456.78}};
  const PdfText text = Print(p);
  // The row's cells, 59–65 mm down: each text within its cell less the two blanks.
  const double b = Blanks2(9);
  struct Cell {
    std::string text;
    double left, right;
  };
  const Cell cells[] = {{"КОНСТАНТИНОПОЛЬСКИЙ-ЩЕДРИНСКИЙ АЛЕКСАНДРА ВЛАДИСЛАВОВИЧ", 60, 142},
                        {registers::PrintedAmount(999999999999.99), 142, 171},
                        {registers::PrintedAmount(123456.78), 171, 190}};
  for (const Cell& c : cells) {
    bool inRow = false;
    for (const Box& found : FindPhrase(text, 1, Words(c.text))) {
      if (std::abs(found.CentreY() - PageY(49 + 3)) > kTolerance) continue;  // the total below
      inRow = true;
      EXPECT_GT(found.left, PageX(c.left) + b - kTolerance) << c.text;
      EXPECT_LT(found.right, PageX(c.right) - b + kTolerance) << c.text;
    }
    EXPECT_TRUE(inRow) << c.text;
  }
}

TEST_F(PrintoutPdfTest, AFileThatCannotBeWrittenIsReported) {
  const std::string path = folder_.File("no-such-folder/register.pdf");
  try {
    registers::WriteRegisterPdf(path, ThreeRows());
    ADD_FAILURE() << "no error";
  } catch (const registers::PrintoutFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Не удалось записать файл " + path);
  }
}

// A link planted at the PDF's name is refused, and the file it points to
// keeps its bytes.
TEST_F(PrintoutPdfTest, ALinkAtTheNameIsRefusedAndItsTargetKept) {
  const fs::path outside = folder_.Path("outside.txt");
  testsupport::WriteBytes(outside, "kept");
  const fs::path link = folder_.Path("link.pdf");
  fs::create_symlink(outside, link);
  EXPECT_THROW(registers::WriteRegisterPdf(link.string(), ThreeRows()), registers::PrintoutFileError);
  EXPECT_EQ(testsupport::ReadBytes(outside), "kept");
  EXPECT_TRUE(fs::is_symlink(link));
}

}  // namespace
