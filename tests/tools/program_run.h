// Running a built program as a child process to its end: its arguments, its
// environment changed by name, a standard input, and what it wrote to each
// stream with its exit status.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace test {

struct ProgramRun {
  int status = -1;  // exit status; -1 when the program did not exit (a signal)
  std::string out, err;
};

struct ProgramEnvironment {
  std::vector<std::string> unset;  // names removed from the environment
  std::vector<std::string> set;    // "NAME=value", added or replacing
  std::string dir;                 // working folder; empty: the test's own
};

inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const ProgramEnvironment& environment = {}, const std::string& input = {}) {
  signal(SIGPIPE, SIG_IGN);  // a child that ended early must not end the test
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool dropped = false;
    for (const std::string& u : environment.unset) dropped = dropped || u == name;
    for (const std::string& s : environment.set) dropped = dropped || s.substr(0, s.find('=')) == name;
    if (!dropped) env.push_back(entry);
  }
  env.insert(env.end(), environment.set.begin(), environment.set.end());

  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (!environment.dir.empty() && chdir(environment.dir.c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  ProgramRun run;
  std::size_t written = 0;
  int inFd = in[1];
  if (input.empty()) close(inFd), inFd = -1;
  std::string* texts[] = {&run.out, &run.err};
  int fds[] = {out[0], err[0]};
  while (fds[0] >= 0 || fds[1] >= 0) {
    pollfd p[3] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}, {inFd, POLLOUT, 0}};
    if (poll(p, 3, -1) < 0) break;
    for (int k = 0; k < 2; ++k) {
      if (fds[k] < 0 || !(p[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      const ssize_t n = read(fds[k], buf, sizeof buf);
      if (n > 0) {
        texts[k]->append(buf, static_cast<std::size_t>(n));
      } else {
        close(fds[k]);
        fds[k] = -1;
      }
    }
    if (inFd >= 0 && (p[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(inFd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n <= 0 || written == input.size()) close(inFd), inFd = -1;
    }
  }
  if (inFd >= 0) close(inFd);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace test
