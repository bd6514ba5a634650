// Running dbftool as a child process: at once to the end with a given
// standard input, or kept running with its standard streams as pipes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tool_test {

struct Result {
  int status = -1;  // exit status
  std::string out, err;
};

class Child {
 public:
  // Starts DBFTOOL_PATH with the arguments; its streams become pipes.
  explicit Child(const std::vector<std::string>& args) {
    signal(SIGPIPE, SIG_IGN);  // a child that ended early must not end the test
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
      std::vector<char*> argv{const_cast<char*>(DBFTOOL_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(DBFTOOL_PATH, argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // False when the child no longer reads its input.
  bool Write(const std::string& text) {
    return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  void CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }
  // One line (without its newline) of standard output or error; "EOF" when the
  // stream ends, "TIMEOUT" after 10 s without a full line.
  std::string ReadLine() { return ReadLineFrom(out_, outBuffer_); }
  std::string ReadErrorLine() { return ReadLineFrom(err_, errBuffer_); }

  // Reads both streams to their end and waits for the exit.
  Result Finish() {
    CloseInput();
    Result r;
    r.out = std::move(outBuffer_) + Drain(out_);
    r.err = std::move(errBuffer_) + Drain(err_);
    r.status = Wait();
    return r;
  }

 private:
  static std::string Drain(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return text;
  }
  static std::string ReadLineFrom(int fd, std::string& buffer) {
    for (;;) {
      const auto nl = buffer.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer.substr(0, nl);
        buffer.erase(0, nl + 1);
        return line;
      }
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 10000) <= 0) return "TIMEOUT";
      char buf[4096];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return "EOF";
      buffer.append(buf, static_cast<std::size_t>(n));
    }
  }
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string outBuffer_, errBuffer_;
};

// Runs dbftool to its end with the given standard input.
inline Result Run(const std::vector<std::string>& args, const std::string& input = {}) {
  Child child(args);
  child.Write(input);
  return child.Finish();
}

}  // namespace tool_test
