/*
 * Claims unused file names by exclusive creation, and replaces whole files by writing a sibling
 * file and renaming it over the target. ReplaceFileContents uses the other pieces in a fixed
 * order: probe the old file, claim a fresh name, write it, copy the permissions, rename. The
 * helpers below it pass errors on as plain codes, so the fresh file can be removed before Fail
 * turns the code into an exception.
 */
#include "core/temp_files.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

#include "engine/dbf_os.h"

namespace core {
namespace {

constexpr unsigned kNameSpace = 0x10000;  // four hex digits, as the system's own names

[[noreturn]] void Fail(int err, const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(err, std::generic_category(), what + " \"" + path.string() + "\"");
}

// Writes bytes as the whole content of file; 0 or the system's error code.
int WriteWholeFile(DbfOs& os, const std::filesystem::path& file, std::string_view bytes) {
  std::unique_ptr<DbfOsFile> out;
  if (const int rc = os.Create(file.string(), DbfOpenMode{.writable = true, .shared = false}, out)) return rc;
  std::size_t done = 0;
  // Empty content skips the write. Close runs even after a failed write, and its own error counts
  // too, since a system may report a write problem only then; the write error takes precedence.
  const int written = bytes.empty() ? 0 : out->Write(0, bytes.data(), bytes.size(), done);
  const int closed = out->Close();
  return written ? written : closed;
}

// Adds no leading zeros: 10 gives "A" and 65535 gives "FFFF".
std::string Hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
}

}  // namespace

std::string GetTempDir() {
  std::string dir = std::filesystem::temp_directory_path().string();
  const char sep = static_cast<char>(std::filesystem::path::preferred_separator);
  if (dir.empty() || (dir.back() != sep && dir.back() != '/')) dir += sep;
  return dir;
}

std::filesystem::path CreateUniqueFile(const std::filesystem::path& dir, std::string_view prefix,
                                       std::string_view suffix) {
  // One generator per thread, seeded on first use, so threads need no lock to share it.
  static thread_local std::mt19937 rng{std::random_device{}()};
  // A random start followed by a wrapping scan tries each number at most once: from 0xFFFF the
  // next are 0, which is skipped, then 1, 2 and so on.
  const unsigned start = rng() % kNameSpace;
  for (unsigned step = 0; step < kNameSpace; ++step) {
    const unsigned n = (start + step) % kNameSpace;
    if (n == 0) continue;  // the system never hands out number 0
    const std::filesystem::path candidate = dir / (std::string(prefix) + Hex(n) + std::string(suffix));
    // "x": create exclusively; fails with EEXIST when the name is taken.
    if (std::FILE* f = std::fopen(candidate.string().c_str(), "wbx")) {
      if (std::fclose(f) != 0) Fail(errno, "Cannot create file", candidate);
      return candidate;
    }
    // Only a taken name is worth another try. An error such as a missing folder would come back
    // for each number, so it ends the search at once.
    if (errno != EEXIST) Fail(errno, "Cannot create file", candidate);
  }
  Fail(EEXIST, "No free temporary file name in", dir);
}

std::string MakeTempFileName() { return CreateUniqueFile(GetTempDir(), "cal", ".tmp").string(); }

void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  DbfOs& os = DbfOs::Current();
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  if (existed) {
    std::unique_ptr<DbfOsFile> probe;
    // On POSIX systems a rename needs rights on the folder, not on the file it replaces, so it
    // would overwrite a read-only file. Opening for writing first brings out the refusal before a
    // new file is created.
    if (const int rc = os.Open(path.string(), DbfOpenMode{.writable = true, .shared = true}, probe))
      Fail(rc, "Cannot write file", path);
    probe->Close();
  }
  std::filesystem::path dir = path.parent_path();
  // A bare file name has no parent path; "." keeps the new file beside it.
  if (dir.empty()) dir = ".";
  // The same folder keeps the rename within one file system. For "out.txt" and number 0x3A the
  // name is ".out.txt.3A.new".
  const std::filesystem::path fresh = CreateUniqueFile(dir, "." + path.filename().string() + ".", ".new");
  int err = WriteWholeFile(os, fresh, bytes);
  if (!err && existed)  // the new file takes the old one's permissions
    std::filesystem::permissions(fresh, std::filesystem::status(path, ec).permissions(), ec);
  if (!err) err = os.Rename(fresh.string(), path.string());
  if (err) {
    // The removal reports into ec, so err still holds the failure that is thrown.
    std::filesystem::remove(fresh, ec);
    Fail(err, "Cannot write file", path);
  }
}

}  // namespace core
