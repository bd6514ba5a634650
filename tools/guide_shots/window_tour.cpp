/*
 * Takes pictures of windows while other event loops are running. Opening a modal window or a menu
 * blocks the caller until it closes, so InModal and WithMenu first start a timer and then open;
 * the timer's callback takes the picture and closes the window, which lets the blocked call
 * return. Pictures go to the folder out_, with a second one of the screen when screen_ is set.
 */
#include "tools/guide_shots/window_tour.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace guide_shots {
namespace {

constexpr int kSettleMs = 400;

// Calls then once the application has a shown modal window other than
// before; gives up after a few seconds.
void WhenModalShows(QWidget* before, std::function<void(QWidget*)> then, int triesLeft = 50) {
  // With the default of 50 retries this makes 51 checks 100 ms apart, about five seconds in all.
  QTimer::singleShot(100, [before, then = std::move(then), triesLeft] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible()) {
      then(modal);
    } else if (triesLeft > 0) {
      WhenModalShows(before, then, triesLeft - 1);
    } else {
      std::fprintf(stderr, "guide_shots: no window opened\n");
    }
  });
}

}  // namespace

void WindowTour::Settle() {
  // A nested event loop keeps paint events and timers running during the wait, which a plain sleep
  // would hold up.
  QEventLoop loop;
  QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
  loop.exec();
}

void WindowTour::Shoot(QWidget* window, const QString& name) {
  Settle();
  window->grab().save(QDir(out_).filePath(name + ".png"));
  ShootScreen(name);
  std::printf("%s\n", qPrintable(name));
}

void WindowTour::ShootScreen(const QString& name) {
  if (!screen_) return;
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(QDir(out_).filePath("screen-" + name + ".png"));
}

void WindowTour::InModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside) {
  // The window that is modal now is the one to ignore, so an InModal nested in another waits for
  // the inner window instead of taking the outer one.
  WhenModalShows(QApplication::activeModalWidget(), [inside](QWidget* modal) {
    inside(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
  });
  open();
}

void WindowTour::WithMenu(QWidget* window, QToolButton* button, const QString& name) {
  QTimer::singleShot(kSettleMs, [this, window, name] {
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu) return;
    QPixmap picture = window->grab();
    {
      // A menu is a window of its own and missing from grab(), so it is painted in at its place.
      // The inner block ends the painter before the picture is saved.
      QPainter painter(&picture);
      painter.drawPixmap(window->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab());
    }
    picture.save(QDir(out_).filePath(name + ".png"));
    ShootScreen(name);
    std::printf("%s\n", qPrintable(name));
    menu->close();
  });
  button->showMenu();
}

}  // namespace guide_shots
