/*
 * Exercises two jobs on real folders: claiming unique file names and replacing the whole contents
 * of a file. Names are claimed by racing threads and processes, and then counted for duplicates.
 * Replacements are made to fail by injected system call errors, by unsuitable targets and by a
 * file size limit; the tests then look for untouched old data and for files left behind.
 */
#include "core/temp_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/dbf_os_fault.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folder_test.h"
#include "tests/support/processes.h"

#ifndef _WIN32
#include <sys/resource.h>

#include "tests/support/fifo.h"
#endif

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace fs = std::filesystem;
using TempFiles = testsupport::FolderTest;

TEST(TempDir, EndsWithSeparatorAndExists) {
  const std::string dir = core::GetTempDir();
  // back() on an empty string is undefined, so an empty result has to end the test here.
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), static_cast<char>(fs::path::preferred_separator));
  EXPECT_TRUE(fs::is_directory(dir));
}

TEST(TempDir, MakeTempFileNameCreatesEmptyCalFile) {
  const fs::path p = core::MakeTempFileName();
  // Joining the folder and the bare name gives p again only if the file lies directly in the
  // temporary folder.
  EXPECT_EQ(fs::path(core::GetTempDir()) / p.filename(), p);
  // One to four upper-case hex digits: cal1F.tmp matches, cal1f.tmp and cal12345.tmp do not, since
  // regex_match has to cover the whole name.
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
  // The outer vector has its full size before a thread starts and each thread appends to its own
  // element, so no lock is needed; the lists are read after the joins.
  std::vector<std::vector<fs::path>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) got[t].push_back(core::CreateUniqueFile(dir_, "cal", ".tmp"));
    });
  for (auto& th : threads) th.join();
  std::set<fs::path> all;
  for (const auto& v : got) all.insert(v.begin(), v.end());
  // 8 * 200 = 1600 claims: the set would be smaller if a path came back twice, and the folder
  // count shows that a file stands behind each one.
  EXPECT_EQ(all.size(), std::size_t{kThreads * kEach});
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), kThreads * kEach);
}

TEST_F(TempFiles, ProcessesRacingForNamesGetDistinctFiles) {
  TESTSUPPORT_SKIP_WITHOUT_FORK();
  // Each child claims files and writes their names to its own list; a name
  // claimed twice would show up in two lists.
  constexpr int kChildren = 6, kEach = 150;
  fs::create_directories(dir_ / "files");
  // The children do not share the test's memory, so their names come back through files. The lists
  // lie outside "files", where the names are claimed.
  testsupport::RunInProcessesAtOnce(kChildren, [&](int c) {
    std::ofstream list(dir_ / ("list" + std::to_string(c)));
    for (int i = 0; i < kEach; ++i)
      list << core::CreateUniqueFile(dir_ / "files", "cal", ".tmp").filename().string() << '\n';
    // Buffered names may reach the file only at close(), so the stream is tested after it; a
    // failed write would otherwise look like missing names.
    list.close();
    if (!list) throw std::runtime_error("the list was not written");
  });
  std::set<std::string> names;
  std::size_t listed = 0;
  for (int c = 0; c < kChildren; ++c) {
    std::ifstream list(dir_ / ("list" + std::to_string(c)));
    // listed counts lines while the set drops repeats, so 900 lines with fewer than 900 names mean
    // a name claimed twice.
    for (std::string line; std::getline(list, line); ++listed) names.insert(line);
  }
  EXPECT_EQ(listed, std::size_t{kChildren * kEach});
  EXPECT_EQ(names.size(), listed) << "a name was handed to two processes";
}

TEST_F(TempFiles, CreateInMissingFolderIsAnError) {
  // A missing folder must end in an exception; taking the failure for a name already in use would
  // mean trying name after name in vain.
  EXPECT_THROW(core::CreateUniqueFile(dir_ / "missing", "cal", ".tmp"), std::system_error);
}

TEST_F(TempFiles, ReplaceFileContentsSwapsWholeFile) {
  const fs::path p = WriteBytes(dir_ / "a.txt", "old content");
  // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so it shows that
  // the replacement takes over the old file's rights.
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  core::ReplaceFileContents(p, "new");
  EXPECT_EQ(ReadBytes(p), "new");
#ifndef _WIN32  // Windows keeps no group rights, only a read-only mark
  EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
  core::ReplaceFileContents(dir_ / "b.txt", "");
  EXPECT_TRUE(fs::exists(dir_ / "b.txt"));
  // The two entries are a.txt and b.txt; a work file left by either replacement would make a
  // third.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  EXPECT_THROW(core::ReplaceFileContents(dir_ / "missing" / "c.txt", "x"), core::FileError);
}

// What the folder holds besides the files named: a new file left behind.
std::vector<std::string> Strays(const fs::path& dir, const std::set<std::string>& expected) {
  std::vector<std::string> strays;
  for (const auto& entry : fs::directory_iterator(dir))
    if (!expected.count(entry.path().filename().string())) strays.push_back(entry.path().filename().string());
  return strays;
}

TEST_F(TempFiles, AReplacementFailingAtAnyStepLeavesTheOldFileWhole) {
  // Every system call of the replacement fails once in turn (a full disk),
  // until one run meets no failure; the new content spans several writes.
  const fs::path p = WriteBytes(dir_ / "a.txt", "old content");
  const std::string fresh(200 * 1024, 'n');
  DbfFaultOs faults;
  DbfOsInstalled installed(faults);
  for (int n = 1;; ++n) {
    faults.Arm({DbfOsOp::Open, DbfOsOp::Create, DbfOsOp::Write, DbfOsOp::Flush, DbfOsOp::Close, DbfOsOp::Rename}, n,
               DbfDiskFullError());
    try {
      core::ReplaceFileContents(p, fresh);
      // A normal return is right only if the n-th call was never reached; with the fault fired it
      // would mean a swallowed error.
      EXPECT_FALSE(faults.Fired()) << "call " << n << " failed unreported";
    } catch (const core::FileError& e) {
      EXPECT_TRUE(faults.Fired());
      EXPECT_EQ(std::string(e.what()), "Не удалось записать файл " + p.string() + ": на диске нет места");
      EXPECT_EQ(ReadBytes(p), "old content") << "call " << n;
      EXPECT_EQ(Strays(dir_, {"a.txt"}), std::vector<std::string>{}) << "call " << n;
      continue;
    }
    // Success at n means that n - 1 calls were failed one by one before, so at least five are
    // demanded. If the faults never fired, the loop would end at n = 1 and be caught here.
    EXPECT_GT(n, 5);
    break;
  }
  EXPECT_EQ(ReadBytes(p), fresh);
  EXPECT_EQ(Strays(dir_, {"a.txt"}), std::vector<std::string>{});
}

#ifndef _WIN32

TEST_F(TempFiles, AReplacementRefusesLinksFoldersAndSpecialFilesAtTheTarget) {
  // What sits at the target's name, and the cause the message gives.
  const fs::path outside = WriteBytes(dir_ / "outside.txt", "not to be touched");
  fs::create_directory(dir_ / "work");
  // Held outside the table so that the pipe object lives on after the plant function returns.
  std::unique_ptr<testsupport::Fifo> fifo;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
    const char* cause;
  };
  const Case cases[] = {
      {"link", [&](const fs::path& p) { fs::create_symlink(outside, p); }, "это символьная ссылка"},
      {"dangling link", [&](const fs::path& p) { fs::create_symlink(dir_ / "none", p); }, "это символьная ссылка"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "это папка"},
      {"fifo", [&](const fs::path& p) { fifo = std::make_unique<testsupport::Fifo>(p); },
       "это не обычный файл (канал, устройство или сокет)"},
  };
  for (const Case& c : cases) {
    const fs::path p = dir_ / "work" / "target";
    c.plant(p);
    try {
      core::ReplaceFileContents(p, "new");
      ADD_FAILURE() << c.name << " replaced";
    } catch (const core::FileError& e) {
      EXPECT_EQ(e.cause(), c.cause) << c.name;
    }
    EXPECT_EQ(Strays(dir_ / "work", {"target"}), std::vector<std::string>{}) << c.name;
    // Frees the name for the next case. For a link this removes the link itself, not the file it
    // points to.
    fs::remove(p);
  }
  // Neither link was followed: the file behind the first keeps its text, and the missing target of
  // the second was not created.
  EXPECT_EQ(ReadBytes(outside), "not to be touched");
  EXPECT_FALSE(fs::exists(dir_ / "none"));
}

TEST_F(TempFiles, AFileSizeLimitFailsTheReplacementInsteadOfEndingTheProcess) {
  // Beyond the limit the system sends SIGXFSZ, which ends a process that does
  // not ignore it; the child reports instead and the old file stays.
  const fs::path p = WriteBytes(dir_ / "a.txt", "old content");
  testsupport::RunInProcessesAtOnce(1, [&](int) {
    // Soft and hard limit of 64 KiB, below the 200 KiB written. They are set in the child because
    // they hold for the whole process, and an ordinary process cannot raise its hard limit again.
    const rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
    try {
      core::ReplaceFileContents(p, std::string(200 * 1024, 'n'));
    } catch (const core::FileError& e) {
      if (e.cause() == "файл превысил допустимый размер") return;
      throw;
    }
    throw std::runtime_error("the replacement succeeded");
  });
  EXPECT_EQ(ReadBytes(p), "old content");
  EXPECT_EQ(Strays(dir_, {"a.txt"}), std::vector<std::string>{});
}

#endif

}  // namespace
