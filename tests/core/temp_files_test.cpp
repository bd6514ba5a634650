#include "core/temp_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/folder_test.h"
#include "tests/support/processes.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace fs = std::filesystem;
using TempFiles = testsupport::FolderTest;

TEST(TempDir, EndsWithSeparatorAndExists) {
  const std::string dir = core::GetTempDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), static_cast<char>(fs::path::preferred_separator));
  EXPECT_TRUE(fs::is_directory(dir));
}

TEST(TempDir, MakeTempFileNameCreatesEmptyCalFile) {
  const fs::path p = core::MakeTempFileName();
  EXPECT_EQ(fs::path(core::GetTempDir()) / p.filename(), p);
  EXPECT_TRUE(std::regex_match(p.filename().string(), std::regex("cal[0-9A-F]{1,4}\\.tmp"))) << p;
  EXPECT_TRUE(fs::is_regular_file(p));
  EXPECT_EQ(fs::file_size(p), 0u);
  const fs::path second = core::MakeTempFileName();
  EXPECT_NE(second, p) << "the first file still exists";
  fs::remove(p);
  fs::remove(second);
}

TEST_F(TempFiles, ThreadsRacingForNamesGetDistinctFiles) {
  constexpr int kThreads = 8, kEach = 200;
  std::vector<std::vector<fs::path>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) got[t].push_back(core::CreateUniqueFile(dir_, "cal", ".tmp"));
    });
  for (auto& th : threads) th.join();
  std::set<fs::path> all;
  for (const auto& v : got) all.insert(v.begin(), v.end());
  EXPECT_EQ(all.size(), std::size_t{kThreads * kEach});
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), kThreads * kEach);
}

TEST_F(TempFiles, ProcessesRacingForNamesGetDistinctFiles) {
  TESTSUPPORT_SKIP_WITHOUT_FORK();
  // Each child claims files and writes their names to its own list; a name
  // claimed twice would show up in two lists.
  constexpr int kChildren = 6, kEach = 150;
  fs::create_directories(dir_ / "files");
  testsupport::RunInProcessesAtOnce(kChildren, [&](int c) {
    std::ofstream list(dir_ / ("list" + std::to_string(c)));
    for (int i = 0; i < kEach; ++i)
      list << core::CreateUniqueFile(dir_ / "files", "cal", ".tmp").filename().string() << '\n';
    list.close();
    if (!list) throw std::runtime_error("the list was not written");
  });
  std::set<std::string> names;
  std::size_t listed = 0;
  for (int c = 0; c < kChildren; ++c) {
    std::ifstream list(dir_ / ("list" + std::to_string(c)));
    for (std::string line; std::getline(list, line); ++listed) names.insert(line);
  }
  EXPECT_EQ(listed, std::size_t{kChildren * kEach});
  EXPECT_EQ(names.size(), listed) << "a name was handed to two processes";
}

TEST_F(TempFiles, CreateInMissingFolderIsAnError) {
  EXPECT_THROW(core::CreateUniqueFile(dir_ / "missing", "cal", ".tmp"), std::system_error);
}

TEST_F(TempFiles, ReplaceFileContentsSwapsWholeFile) {
  const fs::path p = WriteBytes(dir_ / "a.txt", "old content");
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  core::ReplaceFileContents(p, "new");
  EXPECT_EQ(ReadBytes(p), "new");
#ifndef _WIN32  // Windows keeps no group rights, only a read-only mark
  EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
  core::ReplaceFileContents(dir_ / "b.txt", "");
  EXPECT_TRUE(fs::exists(dir_ / "b.txt"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  EXPECT_THROW(core::ReplaceFileContents(dir_ / "missing" / "c.txt", "x"), std::system_error);
}

}  // namespace
