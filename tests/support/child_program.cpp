/*
 * Starts a program with its three standard streams connected to pipes and exchanges text with it,
 * either line by line or in one go to its end. The constructor prepares the arguments and
 * environment, forks and keeps the parent's pipe ends. ReadLine and ReadErrorLine take lines from
 * buffers that may hold more than was asked for, and Finish starts from what those buffers still
 * hold. A descriptor or process id of -1 means closed or already waited for, and the loops and the
 * destructor rely on that mark.
 */
#include "tests/support/child_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace testsupport {

namespace {

// The test's environment with environment's changes.
std::vector<std::string> ChildEnvironment(const ProgramEnvironment& environment) {
  const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = nameOf(entry);
    bool dropped = false;
    for (const std::string& u : environment.unset) dropped = dropped || u == name;
    // An inherited entry that is about to be replaced is left out, so the child does not get the
    // name twice: with "A=1" inherited and "A=2" in set, only "A=2" remains.
    for (const std::string& s : environment.set) dropped = dropped || nameOf(s) == name;
    if (!dropped) env.push_back(entry);
  }
  env.insert(env.end(), environment.set.begin(), environment.set.end());
  return env;
}

// Resetting fd to -1 makes a second call harmless.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Appends what one read of fd gives to text; closes fd at its end.
void ReadSome(int& fd, std::string& text) {
  char buf[4096];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  if (n > 0) {
    text.append(buf, static_cast<std::size_t>(n));
  } else if (n == 0 || errno != EINTR) {
    // An interrupted read leaves fd open for another try; any other error ends the stream just as
    // its regular end does.
    CloseFd(fd);
  }
}

// Text after the newline stays in buffer for the next call. An unfinished last line also stays
// there when "EOF" is returned, and Finish can still hand it out.
std::string ReadLineFrom(int& fd, std::string& buffer) {
  for (;;) {
    const auto nl = buffer.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      return line;
    }
    if (fd < 0) return "EOF";
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return "TIMEOUT";
    ReadSome(fd, buffer);
  }
}

}  // namespace

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& args,
                           const ProgramEnvironment& environment) {
  ::signal(SIGPIPE, SIG_IGN);  // a child that ended early must not end the test
  // Everything that allocates memory is built before fork(), since allocation is not
  // async-signal-safe. The pointer arrays point into program, args and env, which must therefore
  // live until exec.
  std::vector<std::string> env = ChildEnvironment(environment);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string dir = environment.dir.string();

  // Close-on-exec: no other child inherits these ends; dup2 clears it for
  // the child's own streams.
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0) {
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    throw std::runtime_error("fork failed");
  }
  if (pid_ == 0) {  // only async-signal-safe calls from here on
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // _exit() keeps the child from running the test's exit handlers and from flushing its copies
    // of the test's output buffers.
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(126);
    // The lookup goes by the test's own PATH, not the one in envp. Either exec call returns only
    // on failure, which leads to status 127.
    if (program.find('/') == std::string::npos) ::execvpe(program.c_str(), argv.data(), envp.data());
    else ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  // The child's ends are closed here by now; if the parent kept a write end of out or err, reading
  // would never reach the end of the stream.
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
}

ChildProgram::~ChildProgram() {
  CloseInput();
  CloseFd(out_);
  CloseFd(err_);
  // After Finish pid_ is -1, so a process id the system may have reused is not killed. Waiting
  // after the kill leaves no zombie.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
}

bool ChildProgram::Write(std::string_view text) {
  std::size_t written = 0;
  // write() may take only part of the text, so the rest is offered again. Once the input is
  // closed, only an empty text counts as written.
  while (in_ >= 0 && written < text.size()) {
    const ssize_t n = ::write(in_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return written == text.size();
}

void ChildProgram::CloseInput() { CloseFd(in_); }

std::string ChildProgram::ReadLine() { return ReadLineFrom(out_, outBuffer_); }

std::string ChildProgram::ReadErrorLine() { return ReadLineFrom(err_, errBuffer_); }

ProgramRun ChildProgram::Finish(std::string_view input) {
  ProgramRun run;
  run.out = std::move(outBuffer_);
  run.err = std::move(errBuffer_);
  std::size_t written = 0;
  // With nothing to send, a child that reads its input must see the end at once.
  if (input.empty()) CloseInput();
  // A blocking write larger than the pipe's free room would wait for the
  // child, which may itself wait for its output to be read.
  if (in_ >= 0) ::fcntl(in_, F_SETFL, ::fcntl(in_, F_GETFL) | O_NONBLOCK);
  // The loop ends with the output streams, not with the input: a child may exit without reading
  // everything.
  while (out_ >= 0 || err_ >= 0) {
    pollfd p[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {in_, POLLOUT, 0}};  // negative ones are skipped
    if (::poll(p, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (out_ >= 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR))) ReadSome(out_, run.out);
    if (err_ >= 0 && (p[1].revents & (POLLIN | POLLHUP | POLLERR))) ReadSome(err_, run.err);
    if (in_ >= 0 && (p[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = ::write(in_, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // EAGAIN only means that the pipe is full for now. A child that has stopped reading just
      // ends the input and is not an error.
      if ((n < 0 && errno != EINTR && errno != EAGAIN) || n == 0 || written == input.size()) CloseInput();
    }
  }
  CloseInput();
  CloseFd(out_);
  CloseFd(err_);
  run.status = Wait();
  return run;
}

int ChildProgram::Wait() {
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Marks the child as collected, so the destructor leaves it alone.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const ProgramEnvironment& environment, std::string_view input) {
  return ChildProgram(program, args, environment).Finish(input);
}

}  // namespace testsupport
