// The application started as a process: what it answers before any window
// exists, and its exit statuses.
#include <gtest/gtest.h>

#include "build_constants.h"
#include "tests/support/child_program.h"

namespace {

using testsupport::ProgramEnvironment;
using testsupport::ProgramRun;
using testsupport::RunProgram;

// No display of any kind: the platform variables removed.
const ProgramEnvironment kNoDisplay{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}, {}};

TEST(TalcardsProcess, HelpAndVersionNeedNoDisplay) {
  for (const char* option : {"--help", "-h"}) {
    const ProgramRun r = RunProgram(TALCARDS_PATH, {option}, kNoDisplay);
    EXPECT_EQ(r.status, 0) << option;
    EXPECT_TRUE(r.out.starts_with("Использование: talcards [--dir ПАПКА]\n")) << r.out;
    for (const char* part : {"--version", "talcards-cli --help", "Коды завершения: 0"})
      EXPECT_NE(r.out.find(part), std::string::npos) << part;
    EXPECT_EQ(r.err, "");
  }
  const ProgramRun version = RunProgram(TALCARDS_PATH, {"--version"}, kNoDisplay);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("talcards ") + build::kVersion + "\n");
}

TEST(TalcardsProcess, BadCommandLinesEndWithStatusOne) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--bogus"}, "Неизвестный параметр: --bogus. Допустимо: --dir ПАПКА (справка: talcards --help)\n"},
      {{"--dir"}, "После --dir нужна папка программы.\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = RunProgram(TALCARDS_PATH, c.args, kNoDisplay);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

// Without a display the start ends with one line that says what to use
// instead, not with the platform's notes and an abort.
TEST(TalcardsProcess, AStartWithoutADisplaySaysSoInOneLine) {
  const struct {
    ProgramEnvironment environment;
    const char* ending;
  } cases[] = {
      {kNoDisplay, "Не задан ни DISPLAY, ни WAYLAND_DISPLAY.\n"},
      {{{"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {"DISPLAY=:9999"}, {}}, "Дисплей недоступен.\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = RunProgram(TALCARDS_PATH, {}, c.environment);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(
        r.err.starts_with("talcards: для окон программы нужен графический сеанс; без него работайте "
                          "командой talcards-cli (talcards-cli --help)."))
        << r.err;
    EXPECT_TRUE(r.err.ends_with(c.ending)) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

}  // namespace
