// talcards-cli: exports and imports of the bank exchange files from the
// command line (see cli_options.h for the command line). --help and
// --version are answered before the application object exists.
#include <QCoreApplication>
#include <QGuiApplication>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "core/clipboard_text.h"
#include "core/program_fonts.h"
#include "engine/dbf_errors.h"
#include "framework/data/errors.h"
#include "tools/common/printable_text.h"
#include "tools/common/program_arguments.h"
#include "tools/talcards-cli/cli_commands.h"
#include "tools/talcards-cli/cli_help.h"

namespace {

// The clipboard needs a window system. A display named in the environment may
// still be out of reach (a stale DISPLAY): unless a platform is chosen
// explicitly, the application then falls back to drawing off screen, which
// has no clipboard shared with anyone, and the clipboard step is skipped.
// Drawing (print-register) needs fonts, and so a QGuiApplication, with or
// without a display: without one it draws off screen.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool drawing, bool& display) {
#ifdef _WIN32
  // A Windows session always has its window system (and clipboard), which
  // drawing needs too.
  static_cast<void>(drawing);
  display = true;
#else
  display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!display && !drawing) return std::make_unique<QCoreApplication>(argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", !display                         ? "offscreen"
                               : std::getenv("WAYLAND_DISPLAY") ? "wayland;xcb;offscreen"
                                                                : "xcb;offscreen");
#endif
  // Standard error carries the program's own messages only, not the
  // platform's notes on the displays it tried.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
  });
  core::ChooseFontEngine();
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  core::LoadProgramFonts();
  const QString platform = QGuiApplication::platformName();
  display = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
  return app;
}

// The message of an error that ended a command: the program's own messages
// are Russian already; the table engine's English ones are introduced as such.
// One line, foreign bytes escaped.
std::string ErrorText(const std::exception& e) {
  const std::string text = tools::PrintableText(e.what());
  const bool engine = dynamic_cast<const data::DatabaseError*>(&e) || dynamic_cast<const EDbfError*>(&e) ||
                      dynamic_cast<const EDbfConvertError*>(&e);
  if (engine) return "Ошибка при работе с таблицами: " + text;
  if (dynamic_cast<const std::filesystem::filesystem_error*>(&e)) return "Ошибка файловой системы: " + text;
  return text;
}

// status, unless standard output could not take everything written to it
// (a full disk, a closed terminal): then that is reported and the run failed.
int OutputWritten(int status) {
  std::cout.flush();
  if (std::cout) return status;
  std::cerr << "Не удалось записать стандартный вывод: результат команды потерян.\n";
  return cli::kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  tools::UseBinaryStandardStreams();
  auto options = cli::ParseCliOptions(tools::Utf8Arguments(argc, argv), error);
  if (!options) {
    std::cerr << error << '\n' << cli::Usage() << '\n';
    return cli::kExitError;
  }
  if (options->help || options->version) {
    const cli::CliCommand* command = cli::FindCliCommand(options->command);
    std::cout << (options->version ? cli::VersionText() : command ? cli::CommandHelp(*command) : cli::Help());
    return OutputWritten(cli::kExitOk);
  }

  // print-register checks what it was given on a plain application object
  // and sets up drawing only then.
  const bool drawing = options->command == "print-register";
  bool display = false;
  std::unique_ptr<QCoreApplication> app =
      drawing ? std::make_unique<QCoreApplication>(argc, argv) : MakeApplication(argc, argv, false, display);
  // The application object adopts the environment's locale; numbers in table
  // files are written and read with "." whatever its decimal separator.
  std::setlocale(LC_NUMERIC, "C");
  cli::CliEnvironment env{std::cout, std::cerr, std::cin, {}, {}};
  if (display) env.putOnClipboard = core::PutTextOnClipboardUtf8;
  if (drawing)
    env.prepareDrawing = [&] {
      app.reset();
      app = MakeApplication(argc, argv, true, display);
      std::setlocale(LC_NUMERIC, "C");
    };
  int status = cli::kExitError;
  try {
    status = cli::RunCli(*options, env);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << ErrorText(e) << '\n';
  }
  return OutputWritten(status);
}
