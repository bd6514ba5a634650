// The command line of the application and what it answers before any window
// exists: its help, its version, and the refusal to start without a display.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>

namespace app {

// Exit statuses.
inline constexpr int kExitOk = 0;     // the program ended normally, or --help / --version
inline constexpr int kExitError = 1;  // a bad command line, no display, or a failed start

struct CommandLine {
  std::string programDir;  // empty: the folder of the program file
  bool help = false;       // --help / -h: print HelpText() and end
  bool version = false;    // --version: print VersionText() and end
};

// Reads the arguments after the program name: "--dir DIR", "--help" / "-h",
// "--version", or nothing. Returns nothing and sets error (Russian text) on
// anything else.
std::optional<CommandLine> ParseCommandLine(const QStringList& args, std::string& error);

// The usage, the options and the exit statuses (Russian).
std::string HelpText();
// "talcards " and the version.
std::string VersionText();

// The one line (Russian) that ends a start without a display: the windows
// need a graphical session; talcards-cli works without one. Nothing when the
// environment names a display or a platform. env reads an environment
// variable (nullptr when unset).
std::optional<std::string> MissingDisplay(const std::function<const char*(const char*)>& env);
// The same line, for a display that is named but cannot be reached.
std::string UnreachableDisplay();

}  // namespace app
