/*
 * Draws a register on a paged device, page after page. PaintRegister measures the fonts on the
 * device, sums the amounts and gets the pages and band positions from the layout functions; the
 * helpers for header, rows and footer then draw through one Page object, which converts
 * millimetres to device units. The page height is taken from the device, so SetRegisterPageLayout
 * has to be applied before PaintRegister for the A4 format and margins to count.
 */
#include "registers/print/printout_painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <iterator>
#include <string>

#include "registers/print/printout_layout.h"

namespace registers {

namespace layout = printout;

namespace {

constexpr double kNarrowestFit = 0.5;  // a text is narrowed to half its width at most

// A font with its measures on the device.
struct CellFont {
  CellFont(double points, bool bold, QPaintDevice& device)
      : font(PrintFont(points, bold)), metrics(font, &device),
        inset(metrics.horizontalAdvance(QStringLiteral("  "))) {}
  // The order of these members matters: metrics is built from font, and inset is measured with
  // metrics.
  QFont font;
  QFontMetricsF metrics;
  double inset;  // the two blanks kept from the frame
};

struct Fonts {
  explicit Fonts(QPaintDevice& device)
      : title(layout::kTitlePoints, true, device), header(layout::kHeaderPoints, true, device),
        row(layout::kRowPoints, false, device), total(layout::kFooterPoints, true, device),
        signature(layout::kFooterPoints, false, device) {}
  CellFont title, header, row, total, signature;
};

// Drawing in millimetres from the top left of the printable area.
class Page {
 public:
  // An inch has 25.4 mm, so at 254 dpi one millimetre is 10 units. The axes are scaled separately
  // because their resolutions may differ.
  Page(QPainter& painter, const QPaintDevice& device)
      : painter_(painter), perMmX_(device.logicalDpiX() / 25.4), perMmY_(device.logicalDpiY() / 25.4) {
    frame_.setColor(Qt::black);
    frame_.setWidthF(layout::kFrameWidth * perMmX_);
    frame_.setJoinStyle(Qt::MiterJoin);
  }

  QRectF Rect(double left, double top, double width, double height) const {
    return QRectF(left * perMmX_, top * perMmY_, width * perMmX_, height * perMmY_);
  }

  void Frame(const QRectF& cell) {
    painter_.setPen(frame_);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(cell);
  }

  // text on one line of cell, aligned left, right or centred across and
  // centred down, the two blanks kept on the aligned side; a text too wide
  // for the cell less two blanks on either side is narrowed to fit there.
  void CellText(const QRectF& cell, const QString& text, const CellFont& f, Qt::Alignment across) {
    const double inset = across == Qt::AlignHCenter ? 0 : f.inset;
    // Both insets are taken off even for centred text; its own inset is 0 above only because its
    // position comes from the cell's centre.
    const double room = cell.width() - 2 * f.inset;
    const double width = f.metrics.horizontalAdvance(text);
    // With room 60, a text 80 wide gets the factor 0.75. One 200 wide would need 0.3 but is held
    // at 0.5, so it is still 100 wide and the clip below cuts it at the cell's edge. When room is
    // not positive the text stays unscaled, as the ratio would be useless.
    const double factor = width > room && room > 0 ? std::max(room / width, kNarrowestFit) : 1;
    const double used = width * factor;
    double left = cell.left() + inset;
    if (across == Qt::AlignRight) left = cell.right() - inset - used;
    if (across == Qt::AlignHCenter) left = cell.center().x() - used / 2;

    // drawText at a point expects the baseline, so the ascent is added to the centred top: in a
    // cell 40 high with ascent 16 and descent 4 the baseline lies 10 + 16 = 26 below the cell's
    // top.
    const double baseline = cell.top() + (cell.height() - f.metrics.ascent() - f.metrics.descent()) / 2 +
                            f.metrics.ascent();
    painter_.setFont(f.font);
    painter_.setPen(Qt::black);
    if (factor == 1) {
      painter_.drawText(QPointF(left, baseline), text);
      return;
    }
    // save and restore keep the clip and the scaling from reaching later texts and frames.
    painter_.save();
    painter_.setClipRect(cell);
    // Translating before scaling keeps the text's start at left; in the other order left itself
    // would be multiplied by factor.
    painter_.translate(left, baseline);
    painter_.scale(factor, 1);
    painter_.drawText(QPointF(0, 0), text);
    painter_.restore();
  }

  // lines from the top left of box, wrapped at its width and cut at its bottom.
  void BoxText(const QRectF& box, const std::vector<std::string>& lines, const CellFont& f) {
    QStringList texts;
    for (const std::string& line : lines) texts << QString::fromStdString(line);
    painter_.save();
    painter_.setFont(f.font);
    painter_.setPen(Qt::black);
    painter_.setClipRect(box);
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texts.join(QLatin1Char('\n')));
    painter_.restore();
  }

 private:
  QPainter& painter_;
  double perMmX_, perMmY_;
  QPen frame_;
};

void ColumnHeader(Page& page, const Fonts& fonts, double top) {
  for (int c = 0; c < layout::kColumnCount; ++c) {
    const QRectF cell = page.Rect(layout::ColumnLeft(c), top, layout::kColumnWidths[c], layout::kHeaderHeight);
    page.Frame(cell);
    page.CellText(cell, QString::fromUtf8(kColumnCaptions[c]), fonts.header, Qt::AlignHCenter);
  }
}

void DataRow(Page& page, const Fonts& fonts, double top, int lineNumber, const PrintoutRow& row) {
  const QString texts[] = {QString::number(lineNumber), QString::fromStdString(row.ncard),
                           QString::fromStdString(row.fio), QString::fromStdString(PrintedAmount(row.summa)),
                           QString::fromStdString(PrintedAmount(row.vzs))};
  // Entries match texts and kColumnWidths by index, so a changed column has to be changed in all
  // of them and in kColumnCaptions.
  const Qt::Alignment across[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
  for (int c = 0; c < layout::kColumnCount; ++c) {
    const QRectF cell = page.Rect(layout::ColumnLeft(c), top, layout::kColumnWidths[c], layout::kRowHeight);
    page.Frame(cell);
    page.CellText(cell, texts[c], fonts.row, across[c]);
  }
}

void Footer(Page& page, const Fonts& fonts, double top, double total) {
  const QRectF caption = page.Rect(0, top, layout::kTotalCaptionWidth, layout::kTotalHeight);
  // Caption and sum fill the table's width, 161 + 29 = 190 mm. The sum does not stand under the
  // amount column, which starts at 11 + 49 + 82 = 142.
  const QRectF sum = page.Rect(layout::kTotalCaptionWidth, top, layout::kTotalWidth, layout::kTotalHeight);
  page.Frame(caption);
  page.CellText(caption, QString::fromUtf8(kTotalCaption), fonts.total, Qt::AlignRight);
  page.Frame(sum);
  page.CellText(sum, QString::fromStdString(PrintedAmount(total)), fonts.total, Qt::AlignRight);
  page.BoxText(page.Rect(layout::kSignatureLeft, top + layout::kSignatureTop, layout::kSignatureWidth,
                         layout::kSignatureHeight),
               std::vector<std::string>(std::begin(kSignatureLines), std::end(kSignatureLines)), fonts.signature);
}

}  // namespace

QFont PrintFont(double points, bool bold) {
  QFont font(QString::fromLatin1(kPrintFontFamily));
  // The hint makes Qt pick a sans-serif substitute when the named family is not installed.
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

void SetRegisterPageLayout(QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(layout::kMargin, layout::kMargin, layout::kMargin, layout::kMargin),
                                   QPageLayout::Millimeter));
}

bool PaintRegister(QPagedPaintDevice& device, const RegisterPrintout& printout) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const Fonts fonts(device);
  Page page(painter, device);
  // Summed over all rows before paging, since the footer shows the whole register's total and not
  // that of its page; vzs is not part of it.
  double total = 0;
  for (const PrintoutRow& row : printout.rows) total += row.summa;

  const double usableHeight = device.pageLayout().paintRect(QPageLayout::Millimeter).height();
  const std::vector<layout::PageBands> pages =
      layout::Paginate(static_cast<int>(printout.rows.size()), usableHeight);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // begin has already opened the first page, so calling newPage for it as well would leave a
    // blank sheet in front.
    if (p > 0) device.newPage();
    const layout::PageBands& bands = pages[p];
    const layout::BandTops tops = layout::TopsOf(bands);
    if (bands.title)
      page.BoxText(page.Rect(0, tops.title, layout::kUsableWidth, layout::kTitleHeight), TitleLines(printout),
                   fonts.title);
    ColumnHeader(page, fonts, tops.header);
    for (int k = 0; k < bands.rowCount; ++k) {
      // Counts through the whole printout, so line numbers run on across pages: with firstRow 38
      // the page's first row is printed as 39.
      const int index = bands.firstRow + k;
      DataRow(page, fonts, tops.firstRow + k * layout::kRowHeight, index + 1, printout.rows[index]);
    }
    if (bands.footer) Footer(page, fonts, tops.footer, total);
  }
  painter.end();
  return true;
}

}  // namespace registers
