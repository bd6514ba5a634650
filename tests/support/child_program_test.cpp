// Child programs: their streams, status, environment and working folder,
// and processes started together.
#include "tests/support/child_program.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/processes.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::ProgramRun;
using testsupport::RunProgram;

// sh -c script.
ProgramRun Shell(const std::string& script, const testsupport::ProgramEnvironment& environment = {},
                 const std::string& input = {}) {
  // The path contains a slash, so PATH plays no part in finding the shell.
  return RunProgram("/bin/sh", {"-c", script}, environment, input);
}

TEST(ChildProgram, RunsToTheEndWithStreamsAndStatus) {
  // Each case gives a script, its input and the expected status, output and error text. The fourth
  // leaves its input unread, which must not count as a failure; the last is ended by a signal and
  // so has status -1.
  const struct {
    const char* script;
    std::string input;
    ProgramRun expected;
  } cases[] = {
      {"echo out; echo err >&2; exit 3", "", {3, "out\n", "err\n"}},
      {"cat", "line 1\nline 2", {0, "line 1\nline 2", ""}},
      {"cat >/dev/null; echo read", "ignored", {0, "read\n", ""}},
      {"exit 0", "never read", {0, "", ""}},
      {"kill -9 $$", "", {-1, "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ProgramRun r = Shell(c.script, {}, c.input);
    EXPECT_EQ(r.status, c.expected.status);
    EXPECT_EQ(r.out, c.expected.out);
    EXPECT_EQ(r.err, c.expected.err);
  }
}

TEST(ChildProgram, MuchInputAndOutputAtOnceDoNotStall) {
  // More than any pipe holds, in both directions.
  const std::string input(4 << 20, 'x');
  // cat writes back what it reads. If all 4 MiB were written before any output was read, cat would
  // block on its full output pipe, stop reading, and both sides would wait forever.
  const ProgramRun r = Shell("cat; cat /dev/null >&2", {}, input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.size(), input.size());
}

TEST(ChildProgram, TakesTheEnvironmentAndWorkingFolderItIsGiven) {
  const testsupport::TempFolder folder;
  ::setenv("SUPPORT_TEST_GONE", "1", 1);
  ::setenv("SUPPORT_TEST_KEPT", "kept", 1);
  // ${NAME-unset} gives "unset" only for a variable that does not exist, so a variable that was
  // merely emptied would be noticed.
  const ProgramRun r = Shell("echo \"${SUPPORT_TEST_GONE-unset} $SUPPORT_TEST_KEPT $SUPPORT_TEST_NEW\"; pwd",
                             {.unset = {"SUPPORT_TEST_GONE"}, .set = {"SUPPORT_TEST_NEW=new"}, .dir = folder.Path()});
  EXPECT_EQ(r.out, "unset kept new\n" + folder.Path().string() + "\n");
  // The change of folder fails before the shell is started, hence 126 and not the status of true.
  EXPECT_EQ(Shell("true", {.dir = folder.Path("missing")}).status, 126);
  EXPECT_EQ(RunProgram(folder.File("missing"), {}).status, 127);
  EXPECT_EQ(RunProgram("sh", {"-c", "exit 4"}).status, 4) << "a name is looked up in PATH";
}

TEST(ChildProgram, ReadsLinesWhileTheChildRuns) {
  // Every input line is answered on both streams, so each stream can be read at its own pace.
  testsupport::ChildProgram child("/bin/sh", {"-c", "while read l; do echo \"got $l\"; echo \"e $l\" >&2; done"});
  EXPECT_TRUE(child.Write("a\nb\n"));
  EXPECT_EQ(child.ReadLine(), "got a");
  EXPECT_EQ(child.ReadErrorLine(), "e a");
  EXPECT_EQ(child.ReadLine(), "got b");
  const ProgramRun r = child.Finish("c\n");
  EXPECT_EQ(r.status, 0);
  // "got a" and "got b" were already taken by ReadLine, so only the answer to the last line is
  // left.
  EXPECT_EQ(r.out, "got c\n");
  // Only "e a" was taken from the error stream; "e b" comes first here, whether it was already
  // buffered or still in the pipe.
  EXPECT_EQ(r.err, "e b\ne c\n");
}

TEST(ChildProgram, ALineThatDoesNotComeTimesOutAndAnEndedStreamIsEof) {
  // Closing stream 2 ends the error pipe while the child lives on. The second exec puts sleep in
  // the shell's place, so the kill at the end reaches sleep itself.
  testsupport::ChildProgram child("/bin/sh", {"-c", "exec 2>&-; printf partial; exec sleep 30"});
  EXPECT_EQ(child.ReadErrorLine(), "EOF");
  // "partial" has no newline, so this waits out the full 10 s.
  EXPECT_EQ(child.ReadLine(), "TIMEOUT");
}  // the child still running is killed

TEST(ProcessesAtOnce, EveryChildRunsAndAFailingOneIsReported) {
  const testsupport::TempFolder folder;
  // The body runs in other processes, whose memory the test does not see; files are the evidence
  // that each one ran.
  testsupport::RunInProcessesAtOnce(3, [&](int p) { testsupport::WriteBytes(folder.Path(std::to_string(p)), "x"); });
  for (const char* p : {"0", "1", "2"}) EXPECT_TRUE(std::filesystem::exists(folder.Path(p))) << p;

  // Exactly one failure is expected: child 0 succeeds, and the message about child 1 contains
  // "status".
  EXPECT_NONFATAL_FAILURE(testsupport::RunInProcessesAtOnce(2,
                                                            [](int p) {
                                                              if (p == 1) throw std::runtime_error("no");
                                                            }),
                          "status");
}

}  // namespace
