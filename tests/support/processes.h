// Several copies of a program at once, and a writer killed in the middle of
// its work, stood in for by child processes (POSIX: each a fork of the test).
#pragma once

#include <gtest/gtest.h>

#include <functional>

// Skips the calling test where a process cannot be forked (Windows); its
// first statement in every test that calls RunInProcessesAtOnce or
// KillWriterAfter.
#ifdef _WIN32
#define TESTSUPPORT_SKIP_WITHOUT_FORK() GTEST_SKIP() << "needs forked processes"
#else
#define TESTSUPPORT_SKIP_WITHOUT_FORK() static_cast<void>(0)
#endif

namespace testsupport {

// Runs body(p) for p = 0 .. processes - 1, each in a child process of its
// own; the children start together, and the call returns when all have
// ended. A child whose body throws exits with status 1; every child that does
// not exit with status 0 is reported as a test failure.
void RunInProcessesAtOnce(int processes, const std::function<void(int)>& body);

// Runs writer(began) in a child process, which calls began() after each
// write it completes and never ends by itself; kills it with SIGKILL wait
// microseconds after its first call and waits for it. Reports a test failure
// when the child ended by itself (also by an exception) or never began.
void KillWriterAfter(unsigned wait, const std::function<void(const std::function<void()>& began)>& writer);

}  // namespace testsupport
