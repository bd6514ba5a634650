#include "exchange/export_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "exchange_test_support.h"
#include "tests/support/file_bytes.h"

namespace exchange {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;

class ExportFileTest : public ::testing::Test {
 protected:
  test::ExchangeFolder folder_;
  fs::path dir_ = folder_.Path();
};

constexpr std::chrono::year_month_day kDay{std::chrono::year(2024), std::chrono::month(3), std::chrono::day(5)};

TEST_F(ExportFileTest, NamesTheFileByNumberDayAndRegister) {
  EXPECT_EQ(ExportPath(dir_ / "TO_BANK", "0012", kDay), dir_ / "TO_BANK" / "0012_20240305.txt");
  EXPECT_EQ(ExportPath(dir_ / "TO_BANK", "0012", kDay, 3), dir_ / "TO_BANK" / "0012_20240305_3.txt");
}

TEST_F(ExportFileTest, RefusesNumbersThatLeaveTheFolder) {
  for (const char* n : {"../x", "..", "a/b", "", "12345", "1*"})
    EXPECT_THROW(ExportPath(dir_ / "TO_BANK", n, kDay), ExchangeError) << n;
}

TEST_F(ExportFileTest, WritesCp1251WithCrLfAndReplacesAnOldFile) {
  fs::path p = dir_ / "TO_BANK" / "a.txt";
  std::ofstream(p) << "old content that is longer than the new one";
  WriteExportFile(p, {"Ёж", "№5"});
  EXPECT_EQ(ReadBytes(p),
            "\xA8\xE6\r\n\xB9"
            "5\r\n");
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
  fs::path p = dir_ / "TO_BANK" / "a.txt";
  test::TestContext dos(folder_, core::CodePage::Dos);
  WriteExportFile(p, {"Ёж\xC2\xAD"});
  FinishExport(p, dos.ctx);
  EXPECT_EQ(dos.clipboard, "\xA8\xE6\xAD\r\n");
  EXPECT_EQ(ReadBytes(p), "\xF0\xA6\xC4\r\n");
  EXPECT_EQ(dos.info.lines(), std::vector<std::string>{"31.01.2024 14:05:09  Реестр скопирован в буфер обмена."});

  // Without a clipboard neither the step nor its line happens; WINDOWS keeps the bytes.
  test::TestContext win(folder_, core::CodePage::Windows);
  win.ctx.putOnClipboard = {};
  WriteExportFile(p, {"Ёж"});
  FinishExport(p, win.ctx);
  EXPECT_EQ(ReadBytes(p), "\xA8\xE6\r\n");
  EXPECT_TRUE(win.info.lines().empty());
}

}  // namespace
}  // namespace exchange
