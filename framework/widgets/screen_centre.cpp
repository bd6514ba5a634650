/*
 * Centres a window by its whole frame, title bar included; when no screen is found the window
 * stays put.
 */
#include "framework/widgets/screen_centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace widgets {

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace widgets
