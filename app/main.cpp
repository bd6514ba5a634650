// The process entry: title, main window, data module, message loop.
#include <cstdio>
#include <exception>

#include "app/start.h"
#include "framework/widgets/guarded_application.h"

int main(int argc, char** argv) {
  widgets::GuardedApplication application(argc, argv);

  std::string error;
  std::optional<app::CommandLine> line =
      app::ParseCommandLine(QCoreApplication::arguments().mid(1), error);
  if (!line) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  core::Tdm::Options options;
  options.programDir = line->programDir;
  try {
    app::Started started(std::move(options), nullptr, nullptr);
    started.ShowMainWindow();
    return application.exec();
  } catch (const std::exception& e) {  // the start itself failed
    widgets::QtMessages().Error(e.what());
    return 1;
  }
}
