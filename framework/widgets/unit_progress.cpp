/*
 * Shows the progress of a loop that keeps the GUI thread busy. The bar itself holds position and
 * maximum; showing the window resets the position, and Step moves it on and lets it repaint.
 */
#include "framework/widgets/unit_progress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/widgets/screen_centre.h"

namespace widgets {

Tform_progress::Tform_progress(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("form_progress"));
  setFixedSize(kWidth, kHeight);
  cxProgressBar = new QProgressBar(this);
  cxProgressBar->setObjectName(QStringLiteral("cxProgressBar"));
  cxProgressBar->setAccessibleName(QStringLiteral("Выполнение"));
  cxProgressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  cxProgressBar->setRange(0, 100);
  cxProgressBar->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cxProgressBar);
}

void Tform_progress::SetMaximum(int maximum) {
  cxProgressBar->setRange(0, std::max(maximum, 0));
  // A value outside the new range makes QProgressBar reset to one below its minimum: at position
  // 50, a maximum of 20 gives -1, corrected here to 0.
  if (cxProgressBar->value() < 0) cxProgressBar->setValue(0);  // the bar resets when out of range
}

int Tform_progress::Maximum() const { return cxProgressBar->maximum(); }

int Tform_progress::Position() const { return std::max(cxProgressBar->value(), 0); }

void Tform_progress::Step() {
  if (Position() < Maximum()) cxProgressBar->setValue(Position() + 1);
  // Runs also when the bar is full, so the window keeps repainting if the loop takes more steps
  // than announced.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tform_progress::showEvent(QShowEvent* event) {
  cxProgressBar->setValue(0);
  CentreOnScreen(*this);
  QWidget::showEvent(event);
}

}  // namespace widgets
