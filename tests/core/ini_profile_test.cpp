/*
 * Checks reading and writing of single keys in INI files, byte for byte. Each test works in the
 * folder its fixture provides, writes a file there, calls the profile functions and compares the
 * whole content, so that a change to an unrelated line is caught too. Write failures must surface
 * as IniWriteError and leave the folder as it was.
 */
#include "core/ini_profile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/dbf_os_fault.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folder_test.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

using IniProfile = testsupport::FolderTest;

// Holds the awkward forms on purpose: blanks around a section name, a key and a value, a quoted
// value, a line without an equals sign, and a last line without a break.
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
  const auto f = WriteBytes(dir_ / "a.ini", kSample);
  EXPECT_EQ(core::ReadProfileString(f, "config", "codepage"), "Win");
  EXPECT_EQ(core::ReadProfileString(f, "other", "CODEPAGE"), "other");
  EXPECT_EQ(core::ReadProfileString(f, "config", "quoted"), "a b");
  EXPECT_EQ(core::ReadProfileString(f, "config", "x", "none"), "none") << "x belongs to [tail]";
  EXPECT_EQ(core::ReadProfileString(f, "tail", "x"), "1");
  EXPECT_EQ(core::ReadProfileString(f, "missing", "x", "d"), "d");
  EXPECT_EQ(core::ReadProfileString(dir_ / "none.ini", "config", "codepage", "d"), "d");
}

// The steps build on one another: expected follows the file through four writes, so their order
// cannot be changed without changing the edits to expected.
TEST_F(IniProfile, WritingOneKeyKeepsEveryOtherLine) {
  const auto f = WriteBytes(dir_ / "a.ini", kSample);
  std::string expected = kSample;

  core::WriteProfileString(f, "CONFIG", "codepage", "dos");
  // 18 is the length of the old line without its break. The blanks around it go as well, and the
  // key is written in the caller's spelling.
  expected.replace(expected.find("  CodePage = Win  "), 18, "codepage=dos");
  EXPECT_EQ(ReadBytes(f), expected) << "the key's line is replaced in place";

  core::WriteProfileString(f, "config", "infowin", "1");
  // 15 is the length of "noequals line" plus its CR and LF, so the insertion lands just before the
  // blank line that closes the section.
  expected.insert(expected.find("noequals line\r\n") + 15, "infowin=1\r\n");
  EXPECT_EQ(ReadBytes(f), expected) << "a new key follows the section's last line, not its blank";

  core::WriteProfileString(f, "tail", "y", "2");
  expected += "\r\ny=2\r\n";
  EXPECT_EQ(ReadBytes(f), expected) << "the unterminated last line gets a break first";

  core::WriteProfileString(f, "new", "k", "v");
  expected += "[new]\r\nk=v\r\n";
  EXPECT_EQ(ReadBytes(f), expected);
  EXPECT_EQ(core::ReadProfileString(f, "new", "k"), "v");
}

TEST_F(IniProfile, CreatesFileAndKeepsItsLineEnds) {
  const auto fresh = dir_ / "fresh.ini";
  core::WriteProfileString(fresh, "config", "codepage", "dos");
  core::WriteProfileString(fresh, "config", "infowin", "1");
  EXPECT_EQ(ReadBytes(fresh), "[config]\r\ncodepage=dos\r\ninfowin=1\r\n");

  // The existing file uses bare LF, so the added line must end in LF too, whereas a new file gets
  // CR LF.
  const auto unix_file = WriteBytes(dir_ / "unix.ini", "[config]\ncodepage=win\n");
  core::WriteProfileString(unix_file, "config", "infowin", "0");
  EXPECT_EQ(ReadBytes(unix_file), "[config]\ncodepage=win\ninfowin=0\n");
}

TEST_F(IniProfile, FileInMissingFolderFails) {
  const auto f = dir_ / "no_such_folder" / "a.ini";
  try {
    core::WriteProfileString(f, "config", "codepage", "dos");
    // Reached only when the write did not throw, which would otherwise let the test pass without
    // checking the message.
    FAIL() << "no error";
  } catch (const core::IniWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + f.string());
  }
}

TEST_F(IniProfile, ReadOnlyFileOrFolderFailsAndKeepsContent) {
  const auto f = WriteBytes(dir_ / "ro.ini", "[config]\r\ncodepage=win\r\n");
  DbfFaultOs os;
  os.RefuseWrites();  // as the system refuses a file or folder without write permission
  // The sample file is written before the refusal takes effect. os is declared ahead of installed
  // and is therefore destroyed after it.
  const DbfOsInstalled installed(os);
  EXPECT_THROW(core::WriteProfileString(f, "config", "codepage", "dos"), core::IniWriteError);
  EXPECT_EQ(ReadBytes(f), "[config]\r\ncodepage=win\r\n");
  EXPECT_THROW(core::WriteProfileString(dir_ / "new.ini", "config", "codepage", "dos"), core::IniWriteError);
  // The one entry is ro.ini: neither new.ini nor a temporary file may remain after the refused
  // writes.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no file is left behind";
}

}  // namespace
