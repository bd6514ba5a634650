// What a command-line program takes from its process: its arguments as UTF-8
// and standard streams that pass bytes as they are, on every system.
#pragma once

#include <string>
#include <vector>

namespace tools {

// The arguments after the program's name, in UTF-8. On Windows they come from
// the system's UTF-16 command line, since argv there holds them in the ANSI
// code page, which cannot hold every name.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error write the program's bytes unchanged: on Windows
// no CR is put before each LF.
void UseBinaryStandardStreams();

}  // namespace tools
