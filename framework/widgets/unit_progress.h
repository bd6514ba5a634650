// The progress window of long loops: borderless, always on top, centred on
// the screen, its 104 × 24 pixel client area filled by one progress bar
// (cxProgressBar). The caller sets the maximum, shows the window (not
// modally), calls Step() once per unit of work and frees the window at the
// end; ProgressScope (progress_scope.h) does all of that for a loop.
#pragma once

#include <QWidget>

class QProgressBar;

namespace widgets {

class Tform_progress : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 104;
  static constexpr int kHeight = 24;

  explicit Tform_progress(QWidget* parent = nullptr);

  // The bar runs from 0 to maximum (negative counts as 0); a position
  // beyond the new maximum goes back to 0.
  void SetMaximum(int maximum);
  int Maximum() const;
  // Advances the position by one, never beyond the maximum, then lets the
  // window system repaint: pending events are processed except user input
  // (clicks and keys wait until the loop is over, so no second command can
  // start inside it).
  void Step();
  int Position() const;

  QProgressBar* cxProgressBar = nullptr;

 protected:
  // Every showing starts at position 0, centred on the screen.
  void showEvent(QShowEvent* event) override;
};

}  // namespace widgets
