// The process entry: the command line (help, version and the display are
// answered before any window exists), then title, main window, data module
// and message loop.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/runtime_folder.h"
#include "app/start.h"
#include "core/program_fonts.h"
#include "framework/widgets/guarded_application.h"
#include "tools/common/program_arguments.h"

namespace {

// What the platform says while the application object is made. Qt ends the
// process when no platform can be started (a display that is named but out
// of reach); the user then gets one line instead of Qt's notes and abort.
std::vector<std::string>& StartupNotes() {
  static std::vector<std::string> notes;
  return notes;
}

void StartupMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", app::UnreachableDisplay().c_str());
    std::_Exit(app::kExitError);
  }
  StartupNotes().push_back(text.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
#ifdef _WIN32  // argv holds the ANSI code page there
  for (const std::string& arg : tools::Utf8Arguments(argc, argv)) args << QString::fromStdString(arg);
#else
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
#endif
  std::string error;
  const std::optional<app::CommandLine> line = app::ParseCommandLine(args, error);
  if (!line) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return app::kExitError;
  }
  if (line->help || line->version) {
    std::fputs((line->help ? app::HelpText() : app::VersionText()).c_str(), stdout);
    return app::kExitOk;
  }
  if (const auto missing = app::MissingDisplay([](const char* name) { return std::getenv(name); })) {
    std::fprintf(stderr, "%s\n", missing->c_str());
    return app::kExitError;
  }

  app::ProvideRuntimeFolder();
  const QtMessageHandler previous = qInstallMessageHandler(StartupMessage);
  core::ChooseFontEngine();
  widgets::GuardedApplication application(argc, argv);
  qInstallMessageHandler(previous);
  for (const std::string& note : StartupNotes()) std::fprintf(stderr, "%s\n", note.c_str());

  core::Tdm::Options options;
  options.programDir = line->programDir;
  try {
    app::Started started(std::move(options), nullptr, nullptr);
    started.ShowMainWindow();
    return application.exec();
  } catch (const std::exception& e) {  // the start itself failed
    widgets::QtMessages().Error(e.what());
    return app::kExitError;
  }
}
