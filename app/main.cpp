// The process entry: title, main window, data module, message loop.
#include <QApplication>
#include <cstdio>

#include "app/start.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);

  std::string error;
  std::optional<app::CommandLine> line =
      app::ParseCommandLine(QApplication::arguments().mid(1), error);
  if (!line) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  core::Tdm::Options options;
  options.programDir = line->programDir;
  app::Started started(std::move(options), nullptr, nullptr);
  started.ShowMainWindow();
  return application.exec();
}
