#include "tests/support/temp_folder.h"

#include <random>
#include <stdexcept>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix) {
  static std::mt19937_64 letters{std::random_device{}()};
  const fs::path temp = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(prefix);
    for (int i = 0; i < 10; ++i) name.push_back(static_cast<char>('a' + letters() % 26));
    std::error_code ec;
    if (fs::create_directory(temp / name, ec)) {  // false for a folder that exists
      path_ = temp / name;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder in " + temp.string());
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // What a test made read-only gets its owner's rights back first: a folder
  // so that its entries can be removed, a file for Windows, which keeps a
  // read-only file.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

std::string TempFolder::Dir() const {
  // "/" on Windows too, as the program writes its folders there.
  std::string dir = path_.generic_string();
  dir.push_back('/');
  return dir;
}

}  // namespace testsupport
