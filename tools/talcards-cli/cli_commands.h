// The commands of talcards-cli over the window-free data side (MainData) and
// the exchange services. Information lines go to `out` in the information
// window's format; message texts and declined questions go to `err`.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>

#include "tools/talcards-cli/cli_options.h"

namespace cli {

struct CliEnvironment {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;  // the clipboard's text for "import -"
  // Puts a file's text on the clipboard; empty when no display is available.
  std::function<void(const std::filesystem::path&)> copyToClipboard;
  // Sets up drawing (fonts, a platform); print-register calls it once it has
  // checked everything it was given. Empty: nothing to set up.
  std::function<void()> prepareDrawing;
};

// Runs the command and gives the exit status. Errors of the tables and the
// services propagate as exceptions (the caller reports them with kExitError).
int RunCli(const CliOptions& options, CliEnvironment& env);

}  // namespace cli
