/*
 * Checks how the code page and info window choices travel between core::Settings and the [config]
 * section of talcards.ini. The tests write raw bytes, load or save, and compare the bytes as well
 * as the values, so line ends and foreign lines count too. The Settings passed to LoadSettings are
 * the current choice, which matters when an existing file names an unknown code page.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include "core/ini_profile.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folder_test.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

using core::CodePage;
using core::Settings;
using SettingsFile = testsupport::FolderTest;

TEST_F(SettingsFile, FirstStartCreatesTheFileWithDefaults) {
  // The current choice differs from the defaults in both fields, so the result proves that a
  // missing file yields the defaults.
  const Settings s = core::LoadSettings(dir_, Settings{CodePage::Windows, false});
  EXPECT_EQ(s, (Settings{CodePage::Dos, true}));
  EXPECT_EQ(ReadBytes(dir_ / "talcards.ini"), "[config]\r\ncodepage=dos\r\ninfowin=1\r\n");
}

TEST_F(SettingsFile, ReadsValuesWithoutRegardToCase) {
  struct Case {
    const char* content;
    Settings expected;
  };
  // A missing infowin reads as false, although a newly created file gets infowin=1; "yes" is false
  // as well.
  const Case cases[] = {
      {"[config]\r\ncodepage=WIN\r\ninfowin=1\r\n", {CodePage::Windows, true}},
      {"[Config]\r\nCodePage=Win\r\n", {CodePage::Windows, false}},
      {"[config]\r\ncodepage=DoS\r\ninfowin=0\r\n", {CodePage::Dos, false}},
      {"[config]\r\ncodepage=utf8\r\ninfowin=yes\r\n", {CodePage::Dos, false}},
      {"[config]\r\n", {CodePage::Dos, false}},
      {"[other]\r\ncodepage=win\r\ninfowin=1\r\n", {CodePage::Dos, false}},
  };
  for (const auto& c : cases) {
    WriteBytes(dir_ / "talcards.ini", c.content);
    EXPECT_EQ(core::LoadSettings(dir_), c.expected) << c.content;
    EXPECT_EQ(ReadBytes(dir_ / "talcards.ini"), c.content) << "reading writes nothing back";
  }
}

TEST_F(SettingsFile, UnknownCodePageKeepsTheCurrentChoice) {
  WriteBytes(dir_ / "talcards.ini", "[config]\r\ncodepage=koi8\r\ninfowin=1\r\n");
  EXPECT_EQ(core::LoadSettings(dir_, Settings{CodePage::Windows, false}).codePage, CodePage::Windows);
}

TEST_F(SettingsFile, SaveWritesBothChoicesAndKeepsOtherLines) {
  WriteBytes(dir_ / "talcards.ini", "; mine\r\n[config]\r\ncodepage=utf8\r\nother=5\r\n");
  core::SaveSettings(dir_, Settings{CodePage::Windows, false});
  // A key already there is changed in its place, while the missing infowin is added at the end of
  // the section.
  EXPECT_EQ(ReadBytes(dir_ / "talcards.ini"), "; mine\r\n[config]\r\ncodepage=win\r\nother=5\r\ninfowin=0\r\n");
  core::SaveSettings(dir_, Settings{CodePage::Dos, true});
  EXPECT_EQ(core::LoadSettings(dir_, Settings{CodePage::Windows, false}), (Settings{CodePage::Dos, true}));
}

TEST_F(SettingsFile, FileThatCannotBeCreatedFails) {
  EXPECT_THROW(core::LoadSettings(dir_ / "no_such_folder"), core::IniWriteError);
  EXPECT_THROW(core::SaveSettings(dir_ / "no_such_folder", Settings{}), core::IniWriteError);
}

}  // namespace
