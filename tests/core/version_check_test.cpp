/*
 * Runs core::VersionCheck against a loopback server with prepared answers. The answer passes
 * through a scratch file, version.txt in the program folder, which is expected to be gone after
 * the check. Failures such as an error status, a silent server or a missing folder count as "no
 * newer version", so they do not disturb the start of the program.
 */
#include "core/version_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/core/http_server_helper.h"
#include "tests/core/qt_app_helper.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using test::LoopbackHttpServer;

class VersionCheckTest : public testing::Test {
 protected:
  void SetUp() override { test::EnsureQtApplication(); }
  std::string ProgramDir() const { return folder_.Dir(); }
  // Plain concatenation: ProgramDir() has to end with a separator.
  std::filesystem::path Scratch() const { return ProgramDir() + "version.txt"; }
  bool Check(int port, std::chrono::milliseconds timeout = 2s) const {
    return core::VersionCheck(ProgramDir(), "127.0.0.1", port, timeout).NewerVersionAvailable();
  }

  testsupport::TempFolder folder_;
};

struct BodyCase {
  const char* body;
  bool newer;
};

TEST_F(VersionCheckTest, FirstLineAboveThisVersionAnnouncesNewer) {
  // The first line alone counts and has to be a plain number above 12. It is compared as a number:
  // 100 is newer, though as text it sorts before 12. A lone CR ends the line too, so "13\r12"
  // reads as 13. The long row of nines does not fit a 64-bit integer and counts as no version, not
  // as a very high one.
  const BodyCase cases[] = {
      {"13\r\n", true},
      {"13", true},
      {"13\r12", true},
      {"14\nnotes\n", true},
      {"100\r\n12\r\n", true},
      {"12\r\n", false},
      {"12 \r\n", false},
      {" 13\r\n", false},
      {"", false},
      {"\r\n13\r\n", false},
      {"1.3\r\n", false},
      {"v13\r\n", false},
      {"-13\r\n", false},
      {"99999999999999999999999\r\n", false},
  };
  for (const BodyCase& c : cases) {
    LoopbackHttpServer server(LoopbackHttpServer::Response(200, c.body));
    EXPECT_EQ(Check(server.port()), c.newer) << "body: '" << c.body << "'";
    EXPECT_FALSE(std::filesystem::exists(Scratch())) << "body: '" << c.body << "'";
  }
}

TEST_F(VersionCheckTest, AsksForTheVersionFileWithoutProxyOrCredentials) {
  LoopbackHttpServer server(LoopbackHttpServer::Response(200, "12\r\n"));
  Check(server.port());
  std::string request = server.LastRequest();
  // rfind with position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(request.rfind("GET /zarpl/version.txt HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nAccept: text/html, */*\r\n"), std::string::npos) << request;
  EXPECT_EQ(request.find("Authorization"), std::string::npos) << request;
}

TEST_F(VersionCheckTest, ErrorStatusIsNoNewerVersionWhateverTheBody) {
  for (int status : {404, 500, 301}) {
    LoopbackHttpServer server(LoopbackHttpServer::Response(status, "13\r\n"));
    EXPECT_FALSE(Check(server.port())) << status;
    EXPECT_FALSE(std::filesystem::exists(Scratch())) << status;
  }
}

TEST_F(VersionCheckTest, OversizedBodyIsCutOff) {
  // The first line is a valid 13, yet the result must be false: a body of more than 1 MiB is not
  // used even in part.
  LoopbackHttpServer server(LoopbackHttpServer::Response(200, "13\r\n" + std::string(1 << 20, 'x')));
  EXPECT_FALSE(Check(server.port()));
  EXPECT_FALSE(std::filesystem::exists(Scratch()));
}

TEST_F(VersionCheckTest, NoServerListeningIsNoNewerVersion) {
  EXPECT_FALSE(Check(test::UnusedLoopbackPort()));
  EXPECT_FALSE(std::filesystem::exists(Scratch()));
}

TEST_F(VersionCheckTest, SilentServerCannotHoldTheStart) {
  LoopbackHttpServer server("", LoopbackHttpServer::Mode::Silent);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Check(server.port(), 300ms));
  // Generous bound: the point is that the check ends, not how fast.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  // A recorded request shows that the connection was made and the wait for an answer timed out; a
  // refused connection would also have given false.
  EXPECT_FALSE(server.LastRequest().empty());
}

TEST_F(VersionCheckTest, LeftoverScratchFileIsOverwrittenAndDeleted) {
  for (const char* answer : {"12\r\n", "13\r\n"}) {
    // The temporary stream closes at the end of the statement, so the 99 is on disk before the
    // check starts.
    std::ofstream(Scratch()) << "99\r\n";
    LoopbackHttpServer server(LoopbackHttpServer::Response(200, answer));
    // A leftover 99 that survived would announce a newer version.
    EXPECT_EQ(Check(server.port()), std::string(answer) == "13\r\n");
    EXPECT_FALSE(std::filesystem::exists(Scratch()));
  }
}

#ifndef _WIN32
TEST_F(VersionCheckTest, ALinkAtTheScratchFileIsNeverWrittenThrough) {
  const std::filesystem::path outside = folder_.Path() / "elsewhere.txt";
  std::ofstream(outside) << "someone else's file";
  std::filesystem::create_symlink(outside, Scratch());
  LoopbackHttpServer server(LoopbackHttpServer::Response(200, "13\r\n"));
  // The server does offer 13, so false means that the check gave up at the link.
  EXPECT_FALSE(Check(server.port()));
  EXPECT_EQ(testsupport::ReadBytes(outside), "someone else's file");
}
#endif

TEST_F(VersionCheckTest, UnwritableProgramFolderIsNoNewerVersion) {
  LoopbackHttpServer server(LoopbackHttpServer::Response(200, "13\r\n"));
  // The folder "missing" is never created, so there is no place for the scratch file, although the
  // server offers 13.
  core::VersionCheck check(ProgramDir() + "missing/", "127.0.0.1", server.port(), 2s);
  EXPECT_FALSE(check.NewerVersionAvailable());
}

}  // namespace
