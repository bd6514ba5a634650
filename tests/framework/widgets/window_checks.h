// Checks of where a top-level window sits.
#pragma once

#include <QScreen>
#include <QWidget>

namespace test {

// Whether the window's frame is in the middle of its screen's work area
// (within two pixels, for odd sizes).
inline bool CentredOnScreen(const QWidget& window) {
  const QPoint middle = window.screen()->availableGeometry().center();
  return (window.frameGeometry().center() - middle).manhattanLength() <= 2;
}

}  // namespace test
