// The private runtime folder given to Qt when the environment names none.
#include "app/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// lstat looks at the name itself, so a link is not followed to its target. The mask keeps the
// set-id and sticky bits, so a result of 0700 also means that none of them is set.
unsigned Mode(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

std::string OwnName(const testsupport::TempFolder& base) {
  return base.Path("talcards-runtime-" + std::to_string(getuid())).string();
}

// The second call meets the folder left by the first, now 0755, and must return the same path with
// the mode narrowed again.
TEST(RuntimeFolder, IsMadeOrMendedToModeSevenHundred) {
  testsupport::TempFolder base;
  EXPECT_EQ(app::PrivateRuntimeFolder(base.Path().string()), OwnName(base));
  EXPECT_EQ(Mode(OwnName(base)), 0700u);
  ASSERT_EQ(chmod(OwnName(base).c_str(), 0755), 0);  // one's own, opened to others
  EXPECT_EQ(app::PrivateRuntimeFolder(base.Path().string()), OwnName(base));
  EXPECT_EQ(Mode(OwnName(base)), 0700u);
}

TEST(RuntimeFolder, ANameTakenByAFileOrALinkIsRefused) {
  for (const bool link : {false, true}) {
    // A new base for each turn, because the file from the first turn would occupy the link's name.
    testsupport::TempFolder base;
    if (link) {
      // The link leads to a real folder, so only its being a link can cause the refusal.
      fs::create_directory(base.Path("elsewhere"));
      fs::create_directory_symlink(base.Path("elsewhere"), OwnName(base));
    } else {
      std::ofstream(OwnName(base)) << "x";
    }
    EXPECT_EQ(app::PrivateRuntimeFolder(base.Path().string()), std::nullopt) << link;
  }
}

// Sets a variable for one scope and puts back what was there.
class ScopedVariable {
 public:
  // The flag keeps an unset variable apart from an empty one. The value is copied because later
  // setenv calls may invalidate getenv's pointer.
  explicit ScopedVariable(const char* name) : name_(name), had_(std::getenv(name) != nullptr) {
    if (had_) value_ = std::getenv(name);
  }
  ~ScopedVariable() { had_ ? setenv(name_, value_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  bool had_;
  std::string value_;
};

TEST(RuntimeFolder, IsNamedInTheEnvironmentOnlyWhenNoneIsSet) {
  testsupport::TempFolder base;
  // Saved before the first setenv, and restored even when a check fails.
  const ScopedVariable runtime("XDG_RUNTIME_DIR"), tmp("TMPDIR");
  setenv("TMPDIR", base.Path().c_str(), 1);
  setenv("XDG_RUNTIME_DIR", "/run/user/given", 1);
  app::ProvideRuntimeFolder();
  EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/given");
  unsetenv("XDG_RUNTIME_DIR");
  app::ProvideRuntimeFolder();
  EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), OwnName(base));
}

}  // namespace
