#include "exchange_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/core/program_folder_helper.h"

namespace exchange::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("exchange_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_ / "TO_BANK");
  fs::create_directories(path_ / "FROM_BANK");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

ProgramFolder::ProgramFolder() { ::test::CopyInstalledTables(path()); }

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string CompareWithGolden(const std::string& bytes, const std::string& name) {
  fs::path golden = fs::path(TALCARDS_TEST_DATA) / "exchange" / name;
  const char* update = std::getenv("TALCARDS_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    WriteBytes(golden, bytes);
    return "";
  }
  if (!fs::exists(golden)) return "no reference file " + golden.string();
  std::string expected = ReadBytes(golden);
  if (expected == bytes) return "";
  size_t i = 0;
  while (i < expected.size() && i < bytes.size() && expected[i] == bytes[i]) ++i;
  size_t line = 1 + std::count(bytes.begin(), bytes.begin() + i, '\n');
  return name + ": first difference at byte " + std::to_string(i) + " (line " +
         std::to_string(line) + "), sizes " + std::to_string(bytes.size()) + " vs " +
         std::to_string(expected.size());
}

TestContext::TestContext(const ScratchFolder& folder, core::CodePage codePage)
    : ctx{folder.toBank(), codePage, info, messages, clock,
          [this](const fs::path& f) {
            clipboard = ReadBytes(f);
            ++clipboardCalls;
          }} {}

}  // namespace exchange::test
