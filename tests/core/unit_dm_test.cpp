/*
 * Constructs core::Tdm over a temporary program folder and looks at the folder names it reports
 * and the messages it shows. The version check runs during construction, so the server has to
 * listen before the object is made, and the messages can be read right after.
 */
#include "core/unit_dm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "framework/seams/scripted_messages.h"
#include "tests/core/http_server_helper.h"
#include "tests/core/qt_app_helper.h"
#include "tests/support/temp_folder.h"

namespace {

using Kind = widgets::ScriptedMessages::Kind;
using test::LoopbackHttpServer;

class DataModuleTest : public testing::Test {
 protected:
  // applicationDirPath(), used below, needs an application object.
  void SetUp() override { test::EnsureQtApplication(); }
  // An empty programDir selects the fixture's folder; a test that wants the option itself empty
  // has to clear it afterwards.
  core::Tdm::Options Options(int port, std::string programDir = {}) const {
    core::Tdm::Options options;
    options.programDir = programDir.empty() ? folder_.Path().string() : programDir;
    options.updateHost = "127.0.0.1";
    options.updatePort = port;
    options.updateTimeout = std::chrono::seconds(2);
    return options;
  }

  testsupport::TempFolder folder_;
  widgets::ScriptedMessages messages_;
};

TEST_F(DataModuleTest, FoldersAreAbsoluteWithATrailingSlash) {
  core::Tdm dm(messages_, Options(test::UnusedLoopbackPort()));
  std::string program = folder_.Path().generic_string() + "/";
  EXPECT_EQ(dm.ProgramDir(), program);
  EXPECT_EQ(dm.FromBankDir(), program + "FROM_BANK/");
  EXPECT_EQ(dm.ToBankDir(), program + "TO_BANK/");
  // The bank folder is only named; construction does not create it.
  EXPECT_FALSE(QDir(QString::fromStdString(dm.ToBankDir())).exists());
}

TEST_F(DataModuleTest, RelativeOrSlashEndedFolderIsNormalised) {
  QString saved = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(folder_.Path().string()));
  core::Tdm relative(messages_, Options(test::UnusedLoopbackPort(), "sub/../."));
  // The working directory is put back before the result is read, so the relative path must have
  // been resolved during construction. "sub/../." comes down to the folder itself, though "sub"
  // does not exist.
  QDir::setCurrent(saved);
  EXPECT_EQ(relative.ProgramDir(), folder_.Path().generic_string() + "/");

  core::Tdm slashed(messages_, Options(test::UnusedLoopbackPort(), folder_.Path().string() + "/"));
  EXPECT_EQ(slashed.ProgramDir(), folder_.Path().generic_string() + "/");
}

TEST_F(DataModuleTest, NoFolderGivenMeansTheProgramFilesFolder) {
  core::Tdm::Options options = Options(test::UnusedLoopbackPort());
  options.programDir.clear();
  core::Tdm dm(messages_, options);
  EXPECT_EQ(dm.ProgramDir(), QCoreApplication::applicationDirPath().toStdString() + "/");
}

TEST_F(DataModuleTest, NewerVersionIsAnnouncedOnceWithTheBankSite) {
  LoopbackHttpServer server(LoopbackHttpServer::Response(200, "13\r\n"));
  core::Tdm dm(messages_, Options(server.port()));
  // Stops the test before entries()[0] is read from an empty list.
  ASSERT_EQ(messages_.entries().size(), 1u);
  EXPECT_EQ(messages_.entries()[0].kind, Kind::Info);
  EXPECT_EQ(messages_.entries()[0].text,
            std::string("На сайте ") + build::kBankWeb + " доступна новая версия программы.");
}

TEST_F(DataModuleTest, NoNewerVersionOrNoServerStartsSilently) {
  {
    LoopbackHttpServer server(LoopbackHttpServer::Response(200, "12\r\n"));
    core::Tdm dm(messages_, Options(server.port()));
  }
  core::Tdm offline(messages_, Options(test::UnusedLoopbackPort()));
  // Both starts report to the same list, so this covers the equal version and the missing server
  // together.
  EXPECT_TRUE(messages_.entries().empty());
}

}  // namespace
