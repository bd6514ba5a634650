#include "exchange/export_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/widgets/scripted_messages.h"

namespace exchange {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ExportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("exchange_export_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "TO_BANK");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

constexpr std::chrono::year_month_day kDay{std::chrono::year(2024), std::chrono::month(3),
                                           std::chrono::day(5)};

TEST_F(ExportFileTest, NamesTheFileByNumberDayAndRegister) {
  EXPECT_EQ(ExportPath(dir_ / "TO_BANK", "0012", kDay), dir_ / "TO_BANK" / "0012_20240305.txt");
  EXPECT_EQ(ExportPath(dir_ / "TO_BANK", "0012", kDay, 3),
            dir_ / "TO_BANK" / "0012_20240305_3.txt");
}

TEST_F(ExportFileTest, RefusesNumbersThatLeaveTheFolder) {
  for (const char* n : {"../x", "..", "a/b", "", "12345", "1*"})
    EXPECT_THROW(ExportPath(dir_ / "TO_BANK", n, kDay), ExchangeError) << n;
}

TEST_F(ExportFileTest, WritesCp1251WithCrLfAndReplacesAnOldFile) {
  fs::path p = dir_ / "TO_BANK" / "a.txt";
  std::ofstream(p) << "old content that is longer than the new one";
  WriteExportFile(p, {"Ёж", "№5"});
  EXPECT_EQ(ReadBytes(p), "\xA8\xE6\r\n\xB9" "5\r\n");
}

TEST_F(ExportFileTest, AMissingFolderIsAnError) {
  fs::path p = dir_ / "NO_SUCH" / "a.txt";
  try {
    WriteExportFile(p, {"x"});
    FAIL();
  } catch (const ExchangeError& e) {
    EXPECT_NE(std::string(e.what()).find(PathText(p)), std::string::npos);
  }
}

TEST_F(ExportFileTest, FinishCopiesTheWindowsTextThenRecodes) {
  core::FixedClock clock({2024, 3, 5, 10, 0, 0});
  core::RecordingInfoSink info(clock);
  widgets::ScriptedMessages messages;
  fs::path p = dir_ / "TO_BANK" / "a.txt";
  WriteExportFile(p, {"Ёж\xC2\xAD"});
  std::string clipboard;
  ExchangeContext ctx{dir_ / "TO_BANK", core::CodePage::Dos, info, messages, clock,
                      [&](const fs::path& f) { clipboard = ReadBytes(f); }};
  FinishExport(p, ctx);
  EXPECT_EQ(clipboard, "\xA8\xE6\xAD\r\n");
  EXPECT_EQ(ReadBytes(p), "\xF0\xA6\xC4\r\n");
  EXPECT_EQ(info.lines(), std::vector<std::string>{"05.03.2024 10:00:00  Реестр скопирован в буфер обмена."});

  // Without a clipboard neither the step nor its line happens; WINDOWS keeps the bytes.
  core::RecordingInfoSink quiet(clock);
  ExchangeContext noClipboard{dir_ / "TO_BANK", core::CodePage::Windows, quiet, messages, clock, {}};
  WriteExportFile(p, {"Ёж"});
  FinishExport(p, noClipboard);
  EXPECT_EQ(ReadBytes(p), "\xA8\xE6\r\n");
  EXPECT_TRUE(quiet.lines().empty());
}

}  // namespace
}  // namespace exchange
