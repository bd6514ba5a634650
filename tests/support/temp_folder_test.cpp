// Temporary folders and whole-file bytes.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

TEST(TempFolder, IsFreshAndGoesWithEverythingInIt) {
  // Declared outside the block so that the path outlives the folder object and its removal can be
  // checked afterwards.
  fs::path path;
  {
    const testsupport::TempFolder a("support-test-"), b("support-test-");
    path = a.Path();
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_TRUE(fs::is_directory(a.Path()));
    EXPECT_TRUE(fs::is_empty(a.Path()));
    // Appending an empty name ends both paths with a separator, so the comparison holds whether or
    // not the system reports its temporary folder with a trailing slash.
    EXPECT_EQ((a.Path().parent_path() / "").lexically_normal(), (fs::temp_directory_path() / "").lexically_normal());
    EXPECT_TRUE(a.Path().filename().string().starts_with("support-test-"));
    EXPECT_EQ(fs::path(a.File("x.dbf")), a.Path("x.dbf"));
    EXPECT_EQ(a.Dir() + "x.dbf", a.File("x.dbf"));

    // A folder and a file a test made read-only do not keep it.
    fs::create_directories(a.Path("sub/deeper"));
    // The file is written first, since nothing can be created in a folder once its write
    // permission is gone.
    testsupport::WriteBytes(a.Path("sub/deeper/f.txt"), "x");
    fs::permissions(a.Path("sub/deeper/f.txt"), fs::perms::owner_read);
    fs::permissions(a.Path("sub/deeper"), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(a.Path("sub"), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(a.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST(FileBytes, KeepEveryByteAndReplaceTheWholeFile) {
  const testsupport::TempFolder folder;
  // The explicit length carries the text past its embedded NUL; without it the string would end
  // after four bytes. Length 9 also takes in the literal's own terminator.
  const std::string bytes("a\r\nb\0\xFF\x1A\n", 9);
  const fs::path file = testsupport::WriteBytes(folder.Path("f.bin"), bytes);
  EXPECT_EQ(file, folder.Path("f.bin"));
  EXPECT_EQ(testsupport::ReadBytes(file), bytes);
  // Shorter, then empty, content shows that no tail of the earlier bytes survives.
  testsupport::WriteBytes(file, "short");
  EXPECT_EQ(testsupport::ReadBytes(file), "short");
  testsupport::WriteBytes(file, "");
  EXPECT_EQ(testsupport::ReadBytes(file), "");
}

TEST(FileBytes, AFileThatCannotBeReadOrWrittenIsAnError) {
  const testsupport::TempFolder folder;
  EXPECT_THROW(testsupport::ReadBytes(folder.Path("missing")), std::runtime_error);
  EXPECT_THROW(testsupport::WriteBytes(folder.Path("missing/f.txt"), "x"), std::runtime_error);
}

}  // namespace
