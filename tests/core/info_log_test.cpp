#include "core/info_log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using core::LocalDateTime;

const LocalDateTime kAfternoon{2024, 1, 31, 14, 5, 9};
const LocalDateTime kMorning{2024, 2, 1, 9, 5, 9};

// The tests run under the C locale, where the Russian regional forms apply.
// Windows has none: there the stamp takes the system's own forms, which the
// named locales below stand for.
#ifdef _WIN32
#define SKIP_WITHOUT_C_LOCALE() GTEST_SKIP() << "no C locale on Windows"
#else
#define SKIP_WITHOUT_C_LOCALE() static_cast<void>(0)
#endif

TEST(InfoLineTest, StampIsShortDateBlankLongTimeThenTwoBlanks) {
  SKIP_WITHOUT_C_LOCALE();
  struct Case {
    LocalDateTime at;
    const char* text;
    const char* line;
  } cases[] = {
      {kAfternoon, "Экспорт завершён", "31.01.2024 14:05:09  Экспорт завершён"},
      {kMorning, "x", "01.02.2024 9:05:09  x"},
      {{2024, 12, 9, 0, 0, 0}, "x", "09.12.2024 0:00:00  x"},
      // The text itself is kept as given, blanks included.
      {kMorning, "  отступ ", "01.02.2024 9:05:09    отступ "},
  };
  for (const Case& c : cases) EXPECT_EQ(core::InfoLine(c.text, c.at), c.line);
}

// Such text loses the time stamp as well, so the result is entirely empty and not a bare date.
TEST(InfoLineTest, BlankOrControlOnlyTextIsAnEmptyLine) {
  for (const char* text : {"", "   ", "\t", " \r\n ", "\x01\x1f"})
    EXPECT_EQ(core::InfoLine(text, kAfternoon), "") << "'" << text << "'";
}

TEST(InfoLineTest, PlainLocalesUseTheRussianFormsOthersTheirOwn) {
  for (const char* name : {"C", "POSIX", "C.UTF-8"})
    EXPECT_EQ(core::DateTimeText(kMorning, name), "01.02.2024 9:05:09") << name;
  EXPECT_EQ(core::DateTimeText(kAfternoon, "en_US"), "1/31/24 2:05:09 PM");
  EXPECT_EQ(core::DateTimeText(kAfternoon, "ru_RU"), "31.01.2024 14:05:09");
}

TEST(InfoSinkTest, StreamSinkWritesOneLinePerCall) {
  SKIP_WITHOUT_C_LOCALE();
  core::FixedClock clock(kAfternoon);
  std::ostringstream out;
  core::StreamInfoSink sink(out, clock);
  sink.AddInfoLine("первая");
  sink.AddInfoLine("  ");
  clock.Set(kMorning);
  sink.AddInfoLine("вторая");
  EXPECT_EQ(out.str(),
            "31.01.2024 14:05:09  первая\n"
            "\n"
            "01.02.2024 9:05:09  вторая\n");
}

}  // namespace
