/*
 * Checks how the application starts: reading the command line, then building the data module and
 * the main window, then showing the window. The StartTest cases run app::Started against a
 * loopback server or an unused port, with two scripted message sinks that keep the data module's
 * notices apart from the window's. Construction and showing are separate steps, which lets a test
 * look at the state between them.
 */
#include "app/start.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "framework/seams/scripted_messages.h"
#include "tests/core/http_server_helper.h"
#include "tests/core/qt_app_helper.h"
#include "tests/support/program_folder.h"

namespace {

using Kind = widgets::ScriptedMessages::Kind;
using test::LoopbackHttpServer;

TEST(CommandLineTest, DirOptionOrNothing) {
  std::string error;
  auto none = app::ParseCommandLine({}, error);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->programDir, "");

  auto dir = app::ParseCommandLine({"--dir", "/srv/зарплата"}, error);
  ASSERT_TRUE(dir);
  EXPECT_EQ(dir->programDir, "/srv/зарплата");

  // In turn: an option without its value, an empty value, an unknown option, a bare path and a
  // surplus argument.
  const QStringList bad[] = {{"--dir"}, {"--dir", ""}, {"--folder", "/x"}, {"/x"}, {"--dir", "/a", "extra"}};
  for (const QStringList& args : bad) {
    // Cleared on each turn, or the previous message would satisfy the check below.
    error.clear();
    EXPECT_FALSE(app::ParseCommandLine(args, error)) << args.join(' ').toStdString();
    EXPECT_FALSE(error.empty());
  }
}

class StartTest : public testing::Test {
 protected:
  void SetUp() override { test::EnsureQtApplication(); }
  core::Tdm::Options Options(int port) const {
    core::Tdm::Options options;
    options.programDir = folder_.Path().string();
    options.updateHost = "127.0.0.1";
    options.updatePort = port;
    return options;
  }

  testsupport::ProgramFolder folder_;  // the show sequence opens its tables
  widgets::ScriptedMessages windowMessages_, dmMessages_;
};

TEST_F(StartTest, NewerVersionNoticeComesBeforeTheWindowIsShown) {
  LoopbackHttpServer server(LoopbackHttpServer::Response(200, "13\r\n"));
  bool windowExistedHidden = false;
  // Set before Started is constructed, because the notice appears during construction.
  // topLevelWidgets also lists hidden windows, so the flag becomes true only if the window exists
  // and is not yet visible; without a notice it stays false.
  dmMessages_.OnMessage([&](const widgets::ScriptedMessages::Entry&) {
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "form_main") window = w;
    windowExistedHidden = window && !window->isVisible();
  });
  app::Started started(Options(server.port()), &windowMessages_, &dmMessages_);
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Зарплатный проект ТАЛ");
  ASSERT_EQ(dmMessages_.Texts(Kind::Info).size(), 1u);
  EXPECT_TRUE(windowExistedHidden);
  EXPECT_EQ(started.dm().ProgramDir(), folder_.Dir());

  started.ShowMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&started.form_main()));
  EXPECT_TRUE(started.form_main().windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(windowMessages_.entries().empty());
}

TEST_F(StartTest, StartGoesOnSilentlyWithoutAServer) {
  // Nothing listens on this port, so the version query fails and must leave no message.
  app::Started started(Options(test::UnusedLoopbackPort()), &windowMessages_, &dmMessages_);
  EXPECT_TRUE(dmMessages_.entries().empty());
}

}  // namespace
