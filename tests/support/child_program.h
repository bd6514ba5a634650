// Running a program as a child process: to its end, with a given standard
// input, or kept running with its standard streams as pipes.
#pragma once

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int status = -1;  // exit status; -1 when the program did not exit (a signal)
  std::string out, err;
};

struct ProgramEnvironment {
  std::vector<std::string> unset{};  // names removed from the test's environment
  std::vector<std::string> set{};    // "NAME=value", added or replacing
  std::filesystem::path dir{};       // working folder; empty: the test's own
};

class ChildProgram {
 public:
  // Starts program (a path, or a name looked up in PATH) with the arguments;
  // its standard streams become pipes. A program that cannot be started
  // exits with status 127, one whose working folder is missing with 126.
  // Throws std::runtime_error when no process can be made.
  ChildProgram(const std::string& program, const std::vector<std::string>& args,
               const ProgramEnvironment& environment = {});
  // A child still running is killed.
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // Writes to the child's standard input; false when the child no longer reads it.
  bool Write(std::string_view text);
  void CloseInput();
  // One line (without its newline) of standard output or error; "EOF" when
  // the stream ends, "TIMEOUT" after 10 s without a full line.
  std::string ReadLine();
  std::string ReadErrorLine();

  // Writes input while reading both output streams, so that no side waits
  // for the other, closes the input, reads both streams to their end and
  // waits for the exit. What ReadLine and ReadErrorLine read ahead comes
  // first.
  ProgramRun Finish(std::string_view input = {});

 private:
  int Wait();

#ifdef _WIN32
  struct Pipes;  // the process, its input and the threads reading its output
  std::unique_ptr<Pipes> pipes_;
#else
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string outBuffer_, errBuffer_;
#endif
};

// ChildProgram(program, args, environment).Finish(input).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const ProgramEnvironment& environment = {}, std::string_view input = {});

}  // namespace testsupport
