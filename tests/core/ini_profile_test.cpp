#include "core/ini_profile.h"

#include <gtest/gtest.h>

#include "scratch_dir_helper.h"

namespace {

using IniProfile = ScratchDir;

const char kSample[] =
    "; settings of the program\r\n"
    "[Other]\r\n"
    "codepage=other\r\n"
    "\r\n"
    "[ Config ]\r\n"
    "  CodePage = Win  \r\n"
    "quoted=\"a b\"\r\n"
    "noequals line\r\n"
    "\r\n"
    "[tail]\r\n"
    "x=1";

TEST_F(IniProfile, ReadsByCaseInsensitiveNamesInTheRightSection) {
  const auto f = WriteFile("a.ini", kSample);
  EXPECT_EQ(core::ReadProfileString(f, "config", "codepage"), "Win");
  EXPECT_EQ(core::ReadProfileString(f, "other", "CODEPAGE"), "other");
  EXPECT_EQ(core::ReadProfileString(f, "config", "quoted"), "a b");
  EXPECT_EQ(core::ReadProfileString(f, "config", "x", "none"), "none") << "x belongs to [tail]";
  EXPECT_EQ(core::ReadProfileString(f, "tail", "x"), "1");
  EXPECT_EQ(core::ReadProfileString(f, "missing", "x", "d"), "d");
  EXPECT_EQ(core::ReadProfileString(dir_ / "none.ini", "config", "codepage", "d"), "d");
}

TEST_F(IniProfile, WritingOneKeyKeepsEveryOtherLine) {
  const auto f = WriteFile("a.ini", kSample);
  std::string expected = kSample;

  core::WriteProfileString(f, "CONFIG", "codepage", "dos");
  expected.replace(expected.find("  CodePage = Win  "), 18, "codepage=dos");
  EXPECT_EQ(ReadFile(f), expected) << "the key's line is replaced in place";

  core::WriteProfileString(f, "config", "infowin", "1");
  expected.insert(expected.find("noequals line\r\n") + 15, "infowin=1\r\n");
  EXPECT_EQ(ReadFile(f), expected) << "a new key follows the section's last line, not its blank";

  core::WriteProfileString(f, "tail", "y", "2");
  expected += "\r\ny=2\r\n";
  EXPECT_EQ(ReadFile(f), expected) << "the unterminated last line gets a break first";

  core::WriteProfileString(f, "new", "k", "v");
  expected += "[new]\r\nk=v\r\n";
  EXPECT_EQ(ReadFile(f), expected);
  EXPECT_EQ(core::ReadProfileString(f, "new", "k"), "v");
}

TEST_F(IniProfile, CreatesFileAndKeepsItsLineEnds) {
  const auto fresh = dir_ / "fresh.ini";
  core::WriteProfileString(fresh, "config", "codepage", "dos");
  core::WriteProfileString(fresh, "config", "infowin", "1");
  EXPECT_EQ(ReadFile(fresh), "[config]\r\ncodepage=dos\r\ninfowin=1\r\n");

  const auto unix_file = WriteFile("unix.ini", "[config]\ncodepage=win\n");
  core::WriteProfileString(unix_file, "config", "infowin", "0");
  EXPECT_EQ(ReadFile(unix_file), "[config]\ncodepage=win\ninfowin=0\n");
}

TEST_F(IniProfile, FileInMissingFolderFails) {
  const auto f = dir_ / "no_such_folder" / "a.ini";
  try {
    core::WriteProfileString(f, "config", "codepage", "dos");
    FAIL() << "no error";
  } catch (const core::IniWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + f.string());
  }
}

TEST_F(IniProfile, ReadOnlyFileOrFolderFailsAndKeepsContent) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through any permission";
  const auto f = WriteFile("ro.ini", "[config]\r\ncodepage=win\r\n");
  std::filesystem::permissions(f, std::filesystem::perms::owner_read);
  EXPECT_THROW(core::WriteProfileString(f, "config", "codepage", "dos"), core::IniWriteError);
  EXPECT_EQ(ReadFile(f), "[config]\r\ncodepage=win\r\n");

  std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_THROW(core::WriteProfileString(dir_ / "new.ini", "config", "codepage", "dos"),
               core::IniWriteError);
}

}  // namespace
