/*
 * Posts two events whose handler throws and checks that the application object turns each escaped
 * exception into an error message holding its text, and that the event loop keeps running.
 */
#include "framework/widgets/guarded_application.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <stdexcept>

#include "framework/seams/scripted_messages.h"

namespace {

// Throws from its event handler, as a command that does not catch an error.
class Failing : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("Record is locked");
    return QObject::event(e);
  }
};

TEST(GuardedApplicationTest, EscapedErrorIsShownAndTheLoopGoesOn) {
  static int argc = 1;
  static char name[] = "guarded";
  static char* argv[] = {name, nullptr};
  widgets::GuardedApplication application(argc, argv);
  widgets::ScriptedMessages messages;
  application.SetMessages(&messages);

  Failing failing;
  QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
  // The second event proves that the loop went on: it is delivered only if the first exception did
  // not leave processEvents().
  QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
  QCoreApplication::processEvents();

  EXPECT_EQ(messages.Texts(widgets::ScriptedMessages::Kind::Error),
            (std::vector<std::string>{"Record is locked", "Record is locked"}));
}

}  // namespace
