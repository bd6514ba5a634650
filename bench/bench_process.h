// Programs of this build run as processes by the benchmarks.
#pragma once

#include <string>
#include <vector>

namespace bench_process {

// Runs program with args, its standard output to /dev/null, and waits for it;
// true when it exited with status 0.
bool Run(const std::string& program, const std::vector<std::string>& args);

}  // namespace bench_process
