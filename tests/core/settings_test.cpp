#include "core/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/file_error.h"
#include "core/ini_profile.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folder_test.h"

#ifndef _WIN32
#include "tests/support/fifo.h"
#endif

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

using core::CodePage;
using core::Settings;
using SettingsFile = testsupport::FolderTest;
namespace fs = std::filesystem;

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
  EXPECT_EQ(ReadBytes(dir_ / "talcards.ini"), "; mine\r\n[config]\r\ncodepage=win\r\nother=5\r\ninfowin=0\r\n");
  core::SaveSettings(dir_, Settings{CodePage::Dos, true});
  EXPECT_EQ(core::LoadSettings(dir_, Settings{CodePage::Windows, false}), (Settings{CodePage::Dos, true}));
}

#ifndef _WIN32
TEST_F(SettingsFile, AFileThatIsNoSmallRegularFileIsRefusedWithItsMessage) {
  // What stands at the settings file's name, and the cause named. Reading a
  // FIFO would wait for a writer; a file of 200 MB would be read whole.
  const fs::path ini = dir_ / "talcards.ini";
  std::unique_ptr<testsupport::Fifo> fifo;
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"это папка", [&] { fs::create_directory(ini); }},
      {"это не обычный файл (канал, устройство или сокет)", [&] { fifo = std::make_unique<testsupport::Fifo>(ini); }},
      {"больше 1 МБ", [&] { WriteBytes(ini, "[config]\r\ncodepage=win\r\n" + std::string(1024 * 1024, ';')); }},
  };
  for (const auto& [cause, plant] : cases) {
    plant();
    try {
      core::LoadSettings(dir_, Settings{CodePage::Windows, false});
      ADD_FAILURE() << cause;
    } catch (const core::FileError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Файл настроек " + ini.string() + " не прочитан: " + cause + ". Используются настройки по умолчанию.");
    }
    fs::remove(ini);
  }
}
#endif

TEST_F(SettingsFile, FileThatCannotBeCreatedFails) {
  EXPECT_THROW(core::LoadSettings(dir_ / "no_such_folder"), core::IniWriteError);
  EXPECT_THROW(core::SaveSettings(dir_ / "no_such_folder", Settings{}), core::IniWriteError);
}

}  // namespace
