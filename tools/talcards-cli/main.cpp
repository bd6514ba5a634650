// talcards-cli: exports and imports of the bank exchange files from the
// command line (see cli_options.h for the command line).
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "core/clipboard.h"
#include "tools/talcards-cli/cli_commands.h"

int main(int argc, char** argv) {
  // The clipboard needs a window system; without one its step is skipped.
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  std::unique_ptr<QCoreApplication> app;
  if (display)
    app = std::make_unique<QGuiApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);

  std::string error;
  auto options = cli::ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << error << '\n' << cli::Usage() << '\n';
    return cli::kExitError;
  }
  cli::CliEnvironment env{std::cout, std::cerr, std::cin, {}};
  if (display) env.copyToClipboard = [](const std::filesystem::path& f) { core::CopyFileToClipboard(f); };
  try {
    return cli::RunCli(*options, env);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << e.what() << '\n';
    return cli::kExitError;
  }
}
