// Several copies of a program at once, stood in for by child processes
// (POSIX).
#pragma once

#include <functional>

namespace testsupport {

// Runs body(p) for p = 0 .. processes - 1, each in a child process of its
// own; the children start together, and the call returns when all have
// ended. A child whose body throws exits with status 1; every child that does
// not exit with status 0 is reported as a test failure.
void RunInProcessesAtOnce(int processes, const std::function<void(int)>& body);

}  // namespace testsupport
