/*
 * Checks how a register's text becomes a file in the bank folder: its name, its bytes in either
 * code page, the clipboard copy, and what remains after a failure. Most tests go through the
 * Export helper, which writes lines, closes the writer and then finishes the file in a context.
 * The rule they share is that a failed export raises ExchangeError and leaves whatever already
 * stood at the name. Some provoke the failure with injected system call errors, a process limit,
 * or a link, pipe or folder placed at the file's name.
 */
#include "exchange/export_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#ifndef _WIN32
#include <sys/resource.h>

#include "tests/support/fifo.h"
#include "tests/support/processes.h"
#endif

#include "engine/dbf_os_fault.h"
#include "exchange_test_support.h"
#include "tests/support/file_bytes.h"

namespace exchange {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

class ExportFileTest : public ::testing::Test {
 protected:
  test::ExchangeFolder folder_;
  fs::path dir_ = folder_.Path();
};

constexpr std::chrono::year_month_day kDay{std::chrono::year(2024), std::chrono::month(3), std::chrono::day(5)};

// Day and month are padded to two digits, so 5 March 2024 gives 20240305. The register number is a
// suffix that appears when one is passed.
TEST_F(ExportFileTest, NamesTheFileByNumberDayAndRegister) {
  EXPECT_EQ(ExportPath(dir_ / "TO_BANK", "0012", kDay), dir_ / "TO_BANK" / "0012_20240305.txt");
  EXPECT_EQ(ExportPath(dir_ / "TO_BANK", "0012", kDay, 3), dir_ / "TO_BANK" / "0012_20240305_3.txt");
}

TEST_F(ExportFileTest, RefusesNumbersThatLeaveTheFolder) {
  // The number becomes part of a file name, so path separators, dots, a wildcard and an empty
  // number are refused, and so are five characters, while "0012" is accepted.
  for (const char* n : {"../x", "..", "a/b", "", "12345", "1*"})
    EXPECT_THROW(ExportPath(dir_ / "TO_BANK", n, kDay), ExchangeError) << n;
}

// The lines written, then finished in ctx.
void Export(const fs::path& p, const std::vector<std::string>& lines, const ExchangeContext& ctx) {
  ExportWriter file(p);
  for (const std::string& line : lines) file.Line(line);
  file.Close();
  FinishExport(file, ctx);
}

TEST_F(ExportFileTest, WritesCp1251WithCrLfAndReplacesAnOldFile) {
  fs::path p = dir_ / "TO_BANK" / "a.txt";
  // Longer than the new text, so a file that was overwritten without being cut would show a
  // leftover tail.
  std::ofstream(p) << "old content that is longer than the new one";
  test::TestContext win(folder_, core::CodePage::Windows);
  Export(p, {"Ёж", "№5"}, win.ctx);
  // Ё is A8, ж is E6 and № is B9 in cp1251. The literal is split because "\xB95" would be read as
  // one hex escape.
  EXPECT_EQ(ReadBytes(p),
            "\xA8\xE6\r\n\xB9"
            "5\r\n");
}

TEST_F(ExportFileTest, AMissingFolderIsAnError) {
  fs::path p = dir_ / "NO_SUCH" / "a.txt";
  try {
    // The constructor itself has to throw, before any line is written.
    ExportWriter file(p);
    FAIL();
  } catch (const ExchangeError& e) {
    EXPECT_NE(std::string(e.what()).find(PathText(p)), std::string::npos);
  }
}

TEST_F(ExportFileTest, FinishCopiesTheWindowsTextThenRecodes) {
  fs::path p = dir_ / "TO_BANK" / "a.txt";
  test::TestContext dos(folder_, core::CodePage::Dos);
  // The last character is a soft hyphen, AD in cp1251. Code page 866 has none, so the recoded file
  // holds C4 there, while the clipboard, filled before recoding, keeps AD.
  Export(p, {"Ёж\xC2\xAD"}, dos.ctx);
  EXPECT_EQ(dos.clipboard, "\xA8\xE6\xAD\r\n");
  EXPECT_EQ(ReadBytes(p), "\xF0\xA6\xC4\r\n");
  EXPECT_EQ(dos.info.lines(), std::vector<std::string>{"31.01.2024 14:05:09  Реестр скопирован в буфер обмена."});

  // Without a clipboard neither the step nor its line happens; WINDOWS keeps the bytes.
  test::TestContext win(folder_, core::CodePage::Windows);
  win.ctx.putOnClipboard = {};
  Export(p, {"Ёж"}, win.ctx);
  EXPECT_EQ(ReadBytes(p), "\xA8\xE6\r\n");
  EXPECT_TRUE(win.info.lines().empty());
}

// The names in the folder.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

TEST_F(ExportFileTest, AFailedExportLeavesTheEarlierFileOfTheDayWhole) {
  // Each system call of a DOS export (writing, the clipboard's read, the
  // recoding, the renames) fails once in turn, as a full disk would make it.
  fs::path p = dir_ / "TO_BANK" / "0012_20240131.txt";
  const std::string earlier = "the earlier complete file\r\n";
  WriteBytes(p, earlier);
  // Each line is 40 characters plus CRLF in a one-byte code page, 42 bytes, so the file is 126,000
  // bytes long.
  const std::vector<std::string> lines(3000, "Ёжиков^Пётр^20 байт и ещё немного текста");
  DbfFaultOs faults;
  DbfOsInstalled installed(faults);
  // Round n makes the n-th system call fail. The loop has no fixed end: it stops at the first n
  // beyond the number of calls an export makes, when nothing fires and the export succeeds.
  for (int n = 1;; ++n) {
    test::TestContext dos(folder_, core::CodePage::Dos);
    faults.Arm({DbfOsOp::Open, DbfOsOp::Create, DbfOsOp::Read, DbfOsOp::Write, DbfOsOp::Flush, DbfOsOp::Close,
                DbfOsOp::Rename},
               n, DbfDiskFullError());
    try {
      Export(p, lines, dos.ctx);
    } catch (const ExchangeError& e) {
      EXPECT_EQ(std::string(e.what()), "Не удалось записать файл " + PathText(p) + ": на диске нет места") << n;
      EXPECT_EQ(ReadBytes(p), earlier) << "call " << n;
      // No temporary file may remain beside the earlier one.
      EXPECT_EQ(Names(dir_ / "TO_BANK"), std::set<std::string>{p.filename().string()}) << "call " << n;
      continue;
    }
    EXPECT_FALSE(faults.Fired()) << "call " << n << " failed unreported";
    // Guards against a loop that ended early because few calls went through the fault layer.
    EXPECT_GT(n, 10);
    break;
  }
  EXPECT_EQ(ReadBytes(p).substr(0, 6), "\xF0\xA6\xA8\xAA\xAE\xA2");  // Ёжиков in 866
}

#ifndef _WIN32

TEST_F(ExportFileTest, AFileSizeLimitFailsTheExportWithItsMessage) {
  TESTSUPPORT_SKIP_WITHOUT_FORK();
  fs::path p = WriteBytes(dir_ / "TO_BANK" / "0012_20240131.txt", "earlier\r\n");
  // The limit applies to a whole process and a lowered hard limit cannot normally be raised again,
  // so it is set in a separate one. Returning means success there; an exception means failure.
  testsupport::RunInProcessesAtOnce(1, [&](int) {
    const rlimit limit{16 * 1024, 16 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
    test::TestContext win(folder_, core::CodePage::Windows);
    try {
      // 14 characters plus CRLF make 16 bytes, so 3000 lines need 48,000 bytes and pass the
      // 16,384-byte limit after 1024 lines.
      Export(p, std::vector<std::string>(3000, "строка реестра"), win.ctx);
    } catch (const ExchangeError& e) {
      if (std::string(e.what()).ends_with(": файл превысил допустимый размер")) return;
      throw;
    }
    throw std::runtime_error("the export succeeded");
  });
  EXPECT_EQ(ReadBytes(p), "earlier\r\n");
  EXPECT_EQ(Names(dir_ / "TO_BANK"), std::set<std::string>{p.filename().string()});
}

TEST_F(ExportFileTest, ALinkOrSpecialFileAtTheNameIsRefusedAndNothingOutsideChanges) {
  const fs::path outside = WriteBytes(dir_ / "outside.txt", "someone else's file");
  const fs::path p = dir_ / "TO_BANK" / "0012_20240131.txt";
  std::unique_ptr<testsupport::Fifo> fifo;
  const std::pair<const char*, std::function<void()>> plants[] = {
      {"это символьная ссылка", [&] { fs::create_symlink(outside, p); }},
      {"это не обычный файл (канал, устройство или сокет)", [&] { fifo = std::make_unique<testsupport::Fifo>(p); }},
      {"это папка", [&] { fs::create_directory(p); }},
  };
  for (const auto& [cause, plant] : plants) {
    plant();
    test::TestContext win(folder_, core::CodePage::Windows);
    try {
      Export(p, {"строка"}, win.ctx);
      ADD_FAILURE() << cause;
    } catch (const ExchangeError& e) {
      EXPECT_EQ(std::string(e.what()), "Не удалось записать файл " + PathText(p) + ": " + cause);
    }
    // The refusal must come before the clipboard step, so a register that was not written is not
    // copied either.
    EXPECT_EQ(win.clipboardCalls, 0);
    EXPECT_EQ(Names(dir_ / "TO_BANK"), std::set<std::string>{p.filename().string()}) << cause;
    // Frees the name for the next plant, which creates its own object there.
    fs::remove(p);
  }
  // Had the export followed the symbolic link, this file would now hold the register.
  EXPECT_EQ(ReadBytes(outside), "someone else's file");
}

#endif

}  // namespace
}  // namespace exchange
