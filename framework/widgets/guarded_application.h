// The application object with the general error box: an exception that
// escapes the handling of any event (a command that did not catch an error)
// ends that handling, its message is shown through Messages::Error, and the
// program keeps running.
#pragma once

#include <QApplication>
#include <clocale>

#include "framework/widgets/qt_messages.h"

namespace widgets {

class GuardedApplication : public QApplication {
 public:
  // Numbers in table files are written and read with "." whatever the
  // user's locale: the application object adopts the environment's locale,
  // whose decimal separator may be ",", so the numeric part is pinned back.
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) { std::setlocale(LC_NUMERIC, "C"); }

  // Where errors go; null (the default) means message boxes with no owner.
  // REQUIRES: a non-null messages outlives its use here.
  void SetMessages(Messages* messages) { messages_ = messages; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QtMessages boxes_;
  Messages* messages_ = nullptr;
};

}  // namespace widgets
