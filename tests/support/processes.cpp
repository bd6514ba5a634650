/*
 * Runs test code in forked children and judges them by how they end. In RunInProcessesAtOnce the
 * children block on a shared pipe until the parent has forked them all and closes it; each must
 * then exit with 0. KillWriterAfter waits for the writer's one-byte signal, sleeps wait
 * microseconds, and passes only if SIGKILL ended the child. On Windows both functions just fail
 * the test.
 */
#include "tests/support/processes.h"

#include <gtest/gtest.h>

#ifdef _WIN32

namespace testsupport {

void RunInProcessesAtOnce(int, const std::function<void(int)>&) {
  ADD_FAILURE() << "no forked processes on Windows (TESTSUPPORT_SKIP_WITHOUT_FORK)";
}

void KillWriterAfter(unsigned, const std::function<void(const std::function<void()>&)>&) {
  ADD_FAILURE() << "no forked processes on Windows (TESTSUPPORT_SKIP_WITHOUT_FORK)";
}

}  // namespace testsupport

#else

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace testsupport {

void RunInProcessesAtOnce(int processes, const std::function<void(int)>& body) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  std::vector<pid_t> children;
  for (int p = 0; p < processes; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[1]);
      char go;
      // The child closed its own write end first, or this read would never see the end.
      int status = ::read(ready[0], &go, 1) == 0 ? 0 : 2;  // start together when the pipe closes
      try {
        body(p);
      } catch (...) {
        status = 1;
      }
      ::_exit(status);
    }
    children.push_back(pid);
  }
  ::close(ready[0]);
  ::close(ready[1]);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << pid << " status " << status;
  }
}

void KillWriterAfter(unsigned wait, const std::function<void(const std::function<void()>& began)>& writer) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(ready[0]);
    bool told = false;
    const std::function<void()> began = [&] {
      // Only the first call writes, so the writer may call began repeatedly.
      if (!told && ::write(ready[1], "w", 1) != 1) ::_exit(4);
      told = true;
    };
    try {
      writer(began);
    } catch (...) {
    }
    ::_exit(5);
  }
  ::close(ready[1]);
  char started = 0;
  // Returns without a byte if the writer dies before calling began.
  const bool wrote = ::read(ready[0], &started, 1) == 1;
  ::close(ready[0]);
  ::usleep(static_cast<useconds_t>(wait));
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(wrote && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer ended by itself, status " << status;
}

}  // namespace testsupport

#endif
