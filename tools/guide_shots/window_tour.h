// A walk through the program's windows for pictures of them: each window is
// opened the way the user opens it, pictured once it is painted, and closed
// again. Modal windows are pictured from inside their own message loop.
#pragma once

#include <QString>
#include <functional>

class QMenu;
class QToolButton;
class QWidget;

namespace guide_shots {

class WindowTour {
 public:
  // out: the folder of the pictures; screen: whether each picture also
  // comes as a picture of the whole screen ("screen-" + name), which shows
  // where the window lies on it.
  WindowTour(QString out, bool screen) : out_(std::move(out)), screen_(screen) {}

  // Whether the pictures of the whole screen are asked for (a check of the
  // windows rather than the guide's pictures).
  bool Screens() const { return screen_; }

  // Lets the windows paint for a moment.
  static void Settle();

  // out / name + ".png": the window as drawn (without the window system's
  // frame), and the screen when asked.
  void Shoot(QWidget* window, const QString& name);

  // Calls open, which opens a modal window and returns when it closes;
  // inside(window) runs once that window is shown, then the window is closed
  // as by Esc.
  void InModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside);

  // Opens button's menu and pictures window with the menu over it.
  void WithMenu(QWidget* window, QToolButton* button, const QString& name);

 private:
  void ShootScreen(const QString& name);

  QString out_;
  bool screen_;
};

}  // namespace guide_shots
