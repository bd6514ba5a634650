// dbftool run as a child process: at once to the end with a given standard
// input, or kept running with its standard streams as pipes. DBFTOOL_PATH,
// the built tool, comes from the build.
#pragma once

#include <string>
#include <vector>

#include "tests/support/child_program.h"

namespace tool_test {

using Result = testsupport::ProgramRun;

class Child : public testsupport::ChildProgram {
 public:
  explicit Child(const std::vector<std::string>& args) : ChildProgram(DBFTOOL_PATH, args) {}
};

// Runs dbftool to its end with the given standard input.
inline Result Run(const std::vector<std::string>& args, const std::string& input = {}) {
  return testsupport::RunProgram(DBFTOOL_PATH, args, {}, input);
}

}  // namespace tool_test
