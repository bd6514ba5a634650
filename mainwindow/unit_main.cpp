#include "mainwindow/unit_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include "framework/widgets/qt_messages.h"

namespace mainwindow {

Tform_main::Tform_main(widgets::Messages* messages, QWidget* parent)
    : QMainWindow(parent),
      ownMessages_(messages ? nullptr : std::make_unique<widgets::QtMessages>(this)),
      messages_(messages ? messages : ownMessages_.get()) {
  setObjectName(QStringLiteral("form_main"));
  BuildStatusBar();
  qApp->installEventFilter(this);
}

Tform_main::~Tform_main() { qApp->removeEventFilter(this); }

void Tform_main::BuildStatusBar() {
  QStatusBar* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("dxStatusBar1"));
  QLabel* version = new QLabel(QString::fromUtf8(kVersionText), bar);
  version->setObjectName(QStringLiteral("statusVersion"));
  version->setFixedWidth(50);
  QLabel* second = new QLabel(bar);
  second->setObjectName(QStringLiteral("statusText"));
  bar->addWidget(version);
  bar->addWidget(second, 1);
  setStatusBar(bar);
}

void Tform_main::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void Tform_main::FormShow() {
  setWindowTitle(QString::fromUtf8(widgets::kMessageCaption));
}

bool Tform_main::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (widget && widget->window() == this && key->key() == Qt::Key_Escape &&
        key->modifiers() == Qt::NoModifier) {
      close();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void Tform_main::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

bool Tform_main::FormCloseQuery() { return messages_->Question(kCloseQuestion); }

}  // namespace mainwindow
