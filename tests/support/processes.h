// Several copies of a program at once, and a writer killed in the middle of
// its work, stood in for by child processes (POSIX).
#pragma once

#include <functional>

namespace testsupport {

// Runs body(p) for p = 0 .. processes - 1, each in a child process of its
// own; the children start together, and the call returns when all have
// ended. A child whose body throws exits with status 1; every child that does
// not exit with status 0 is reported as a test failure.
void RunInProcessesAtOnce(int processes, const std::function<void(int)>& body);

// Runs writer(ready) in a child process, which writes one byte to the file
// descriptor ready once it has begun (and never ends by itself); kills it
// with SIGKILL wait microseconds after that byte and waits for it. Reports a
// test failure when the child ended by itself or never told it had begun.
void KillWriterAfter(unsigned wait, const std::function<void(int ready)>& writer);

}  // namespace testsupport
