/*
 * Paints the closed and open padlock at five pixel sizes and files them under the icon's On and
 * Off states, all measures being fractions of the side so that one drawing serves every size.
 */
#include "framework/widgets/lock_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace widgets {
namespace {

// One padlock of side size pixels: the body in the lower part, the shackle
// above it, closed into the body or lifted and swung to the right.
QPixmap Padlock(int size, bool closed) {
  QPixmap pixmap(size, size);
  // A new pixmap's content is undefined until filled.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  const QRectF body(s * 0.12, s * 0.46, s * 0.62, s * 0.48);
  const qreal shackleWidth = s * 0.40;
  // At size 100 the left leg stands at x = 23 closed (43 - 20) and at 47 open.
  const qreal left = body.center().x() - shackleWidth / 2 + (closed ? 0 : s * 0.24);
  const qreal lift = closed ? 0 : s * 0.12;
  QPainterPath shackle;
  shackle.moveTo(left, body.top() + (closed ? s * 0.02 : -lift + s * 0.08));
  shackle.lineTo(left, s * 0.30 - lift);
  // From 180 degrees, a sweep of -180 runs clockwise over the top to the right leg.
  shackle.arcTo(QRectF(left, s * 0.08 - lift, shackleWidth, shackleWidth), 180, -180);
  shackle.lineTo(left + shackleWidth, body.top() + s * 0.02);
  // The wide dark stroke goes first; the narrower light one over it leaves a dark rim.
  p.setPen(QPen(QColor(0x55, 0x57, 0x53), std::max(2.0, s * 0.13), Qt::SolidLine, Qt::RoundCap));
  p.drawPath(shackle);
  p.setPen(QPen(QColor(0x88, 0x8a, 0x85), std::max(1.0, s * 0.06), Qt::SolidLine, Qt::RoundCap));
  p.drawPath(shackle);
  p.setPen(QPen(QColor(0x8f, 0x59, 0x02), std::max(1.0, s * 0.05)));
  p.setBrush(QColor(0xed, 0xd4, 0x00));
  // Painted after the shackle, so the body covers the leg ends that reach into it.
  p.drawRoundedRect(body, s * 0.06, s * 0.06);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x8f, 0x59, 0x02));
  p.drawEllipse(QPointF(body.center().x(), body.center().y() - s * 0.02), s * 0.06, s * 0.06);
  return pixmap;
}

}  // namespace

QIcon LockIcon() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48}) {
    icon.addPixmap(Padlock(size, true), QIcon::Normal, QIcon::On);
    icon.addPixmap(Padlock(size, false), QIcon::Normal, QIcon::Off);
  }
  return icon;
}

}  // namespace widgets
