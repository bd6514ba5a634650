// talcards-cli: exports and imports of the bank exchange files from the
// command line (see cli_options.h for the command line).
#include <QCoreApplication>
#include <QGuiApplication>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "core/clipboard.h"
#include "tools/talcards-cli/cli_commands.h"

namespace {

// The clipboard needs a window system. A display named in the environment may
// still be out of reach (a stale DISPLAY): unless a platform is chosen
// explicitly, the application then falls back to drawing off screen, which
// has no clipboard shared with anyone, and the clipboard step is skipped.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool& display) {
  display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!display) return std::make_unique<QCoreApplication>(argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", std::getenv("WAYLAND_DISPLAY") ? "wayland;xcb;offscreen" : "xcb;offscreen");
  // Standard error carries the program's own messages only, not the
  // platform's notes on the displays it tried.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
  });
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  const QString platform = QGuiApplication::platformName();
  display = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
  return app;
}

}  // namespace

int main(int argc, char** argv) {
  bool display = false;
  std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv, display);
  // The application object adopts the environment's locale; numbers in table
  // files are written and read with "." whatever its decimal separator.
  std::setlocale(LC_NUMERIC, "C");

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
