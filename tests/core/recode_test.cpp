#include "core/recode.h"

#include <gtest/gtest.h>

#include <set>

#include "core/file_error.h"
#include "framework/data/cp1251.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folder_test.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace fs = std::filesystem;

// Takes unsigned values so that bytes above 0x7F can be listed without casts.
std::string Bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

TEST(RecodeText, TablesPairTheLettersOfBothCodePages) {
  // The sizes are asserted first, because a letter and its partner are meant to match across two
  // tables of equal length.
  ASSERT_EQ(core::kWinLetters.size(), core::kRecodeLetters);
  ASSERT_EQ(core::kDosLetters.size(), core::kRecodeLetters);
  // Each table holds 67 different bytes, and the Windows side is exactly the
  // 66 Russian letters of code page 1251 plus the soft hyphen.
  EXPECT_EQ(std::set<char>(core::kWinLetters.begin(), core::kWinLetters.end()).size(), 67u);
  EXPECT_EQ(std::set<char>(core::kDosLetters.begin(), core::kDosLetters.end()).size(), 67u);
  EXPECT_EQ(cp1251::ToUtf8(core::kWinLetters),
            "йцукенгшщзхъфывапролджэячсмитьбюёЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ\u00AD");
  struct Pair {
    const char* letter;
    unsigned char dos;
  };
  // The samples sit at the ends of the DOS runs: а to п fill 0xA0 to 0xAF, but р to я continue at
  // 0xE0 to 0xEF.
  for (const Pair p :
       {Pair{"а", 0xA0}, {"р", 0xE0}, {"я", 0xEF}, {"ё", 0xF1}, {"Ё", 0xF0}, {"А", 0x80}, {"Я", 0x9F}, {"п", 0xAF}})
    EXPECT_EQ(core::WinToDos(cp1251::FromUtf8(p.letter)), Bytes({p.dos})) << p.letter;
}

TEST(RecodeText, WindowsToDosAndBack) {
  struct Case {
    std::string win;
    std::string dos;
    const char* what;
  };
  const Case cases[] = {
      {Bytes({0xA8, 0xE6}), Bytes({0xF0, 0xA6}), "Ёж"},
      {Bytes({0xAD}), Bytes({0xC4}), "soft hyphen"},
      {"Abc 123 ;.,\"", "Abc 123 ;.,\"", "ASCII passes"},
      {Bytes({0xC4, 0xE0}), Bytes({0x84, 0xA0}), "Да: 1251's Д is 0xC4 too, looked at once"},
  };
  for (const auto& c : cases) {
    // In the last case Windows 0xC4 becomes 0x84 and comes back as 0xC4. A second lookup on the
    // way back would take that 0xC4 for the DOS partner of the soft hyphen and give 0xAD.
    EXPECT_EQ(core::WinToDos(c.win), c.dos) << c.what;
    EXPECT_EQ(core::DosToWin(c.dos), c.win) << c.what;
  }
}

TEST(RecodeText, SignsOutsideTheTablesStay) {
  // №5 and « » are not letters: the same bytes on both sides.
  const std::string signs = Bytes({0xB9, 0x35, 0xAB, 0xBB, 0x96, 0x97});
  EXPECT_EQ(core::WinToDos(signs), signs);
  // 866 bytes without a partner stay too, e.g. its box lines other than 0xC4.
  EXPECT_EQ(core::DosToWin(Bytes({0xB3, 0xDA, 0xFC})), Bytes({0xB3, 0xDA, 0xFC}));
}

class TextFile : public testsupport::FolderTest {
 protected:
  // The name is the same each time, so the loop in ReadsEveryLineEndAsCrLf relies on a call
  // replacing the earlier content.
  fs::path Write(const std::string& bytes) const { return WriteBytes(dir_ / "out.txt", bytes); }
};

TEST_F(TextFile, ReadsEveryLineEndAsCrLf) {
  // CR LF counts as one break, a lone CR or LF as one too. So "\n\r" gives two breaks, and
  // "a\n\r\nb" gives a, an empty line and b. A last line without a break gets one, but an empty
  // file gains nothing.
  const struct {
    std::string raw;
    std::string text;
  } cases[] = {
      {"", ""},
      {"a", "a\r\n"},
      {"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
      {"a\r\n\r\n", "a\r\n\r\n"},
      {"\n\r", "\r\n\r\n"},
      {"a\n\r\nb", "a\r\n\r\nb\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::ReadFileAsCrlfText(Write(c.raw)), c.text) << c.raw;
}

TEST_F(TextFile, DosChosenRewritesInDosWithFinalBreak) {
  const std::string win = "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xB9 5\n\xA8\xE6";  // Привет / № 5 / Ёж
  const fs::path p = Write(win);
  core::RecodeFileForDos(p, core::CodePage::Dos);
  // The sign 0xB9 stays, the lone LF becomes CR LF, and the last line receives its break.
  EXPECT_EQ(ReadBytes(p), "\x8F\xE0\xA8\xA2\xA5\xE2\r\n\xB9 5\r\n\xF0\xA6\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no scratch file is left behind";
}

TEST_F(TextFile, WindowsChosenLeavesFileUntouched) {
  const std::string win = "one\ntwo\nthree \xC0";
  // Bare LF, no final break and a Russian letter: any rewriting would change at least one of them.
  const fs::path p = Write(win);
  core::RecodeFileForDos(p, core::CodePage::Windows);
  EXPECT_EQ(ReadBytes(p), win);
}

TEST_F(TextFile, EmptyFileStaysEmpty) {
  const fs::path p = Write("");
  core::RecodeFileForDos(p, core::CodePage::Dos);
  EXPECT_EQ(ReadBytes(p), "");
}

TEST_F(TextFile, MissingFileIsAnErrorNamingIt) {
  const fs::path p = dir_ / "missing.txt";
  try {
    core::RecodeFileForDos(p, core::CodePage::Dos);
    FAIL() << "no error";
  } catch (const core::FileError& e) {
    EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(p));
}

}  // namespace
