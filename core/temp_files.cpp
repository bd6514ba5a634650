/*
 * Claims new files under hexadecimal numbers and builds whole-file replacement on that claim.
 * CreateUniqueFile closes the claimed file at once, while ReplacingFile keeps it open, gathers
 * bytes in a buffer and appends them block by block until Finish closes it and Commit renames it
 * over the target. The OS layer reports failures as integer codes, which the two Fail functions
 * turn into exceptions.
 */
#include "core/temp_files.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "framework/data/utf8_path.h"

namespace core {
namespace {

constexpr unsigned kNameSpace = 0x10000;        // four hex digits, as the system's own names
constexpr std::size_t kWriteBlock = 64 * 1024;  // bytes gathered before one write

[[noreturn]] void Fail(int err, const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(err, std::generic_category(), what + " \"" + data::PathText(path) + "\"");
}

std::string Hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
}

// Creates the first free dir/<prefix><HEX><suffix>, from a random start, and
// opens it; 0 and its path, or the error of the first refusal that is not a
// name taken.
int ClaimNewFile(const std::filesystem::path& dir, std::string_view prefix, std::string_view suffix,
                 std::filesystem::path& path, std::unique_ptr<DbfOsFile>& file) {
  static thread_local std::mt19937 rng{std::random_device{}()};
  DbfOs& os = DbfOs::Current();
  // A number is tried at most once, wrapping at the end: from FFFE the order is FFFE, FFFF, 1, 2
  // and so on.
  const unsigned start = rng() % kNameSpace;
  int rc = EEXIST;
  for (unsigned step = 0; step < kNameSpace; ++step) {
    const unsigned n = (start + step) % kNameSpace;
    if (n == 0) continue;  // the system never hands out number 0
    path = dir / data::Utf8Path(std::string(prefix) + Hex(n) + std::string(suffix));
    rc = os.CreateNew(data::PathText(path), file);
    if (rc == 0 || DbfOsErrorCause(rc) != DbfOsCause::NameTaken) return rc;
  }
  // Reached only when all 65535 names are taken; rc still holds a name-taken code, by which
  // CreateUniqueFile blames the folder instead of the last path tried.
  return rc;
}

}  // namespace

std::string GetTempDir() {
  std::string dir = data::PathText(std::filesystem::temp_directory_path());
  const char sep = static_cast<char>(std::filesystem::path::preferred_separator);
  if (dir.empty() || (dir.back() != sep && dir.back() != '/')) dir += sep;
  return dir;
}

std::filesystem::path CreateUniqueFile(const std::filesystem::path& dir, std::string_view prefix,
                                       std::string_view suffix) {
  std::filesystem::path path;
  std::unique_ptr<DbfOsFile> file;
  int rc = ClaimNewFile(dir, prefix, suffix, path, file);
  if (rc == 0) rc = file->Close();
  if (DbfOsErrorCause(rc) == DbfOsCause::NameTaken) Fail(EEXIST, "No free temporary file name in", dir);
  if (rc) Fail(rc, "Cannot create file", path);
  return path;
}

std::string MakeTempFileName() {
  return data::PathText(CreateUniqueFile(data::Utf8Path(GetTempDir()), "cal", ".tmp"));
}

ReplacingFile::ReplacingFile(std::filesystem::path target) : target_(std::move(target)) {
  DbfOs& os = DbfOs::Current();
  const DbfFileKind kind = os.Kind(data::PathText(target_));
  if (kind != DbfFileKind::Missing && kind != DbfFileKind::Regular) throw WriteFailure(target_, KindText(kind));
  targetExisted_ = kind == DbfFileKind::Regular;
  if (targetExisted_) {  // a file the system keeps from being written is refused, not replaced
    std::unique_ptr<DbfOsFile> probe;
    // On POSIX systems a rename needs rights on the folder only, so the target's own write
    // permission has to be tested by opening it.
    int rc = os.Open(data::PathText(target_), DbfOpenMode{.writable = true, .shared = true}, probe);
    if (!rc) rc = probe->Close();
    if (rc) Fail(rc);
  }
  std::filesystem::path dir = target_.parent_path();
  // A bare name such as "a.txt" has no parent path; "." puts the new file beside it, for example
  // as ".a.txt.1F.new".
  if (dir.empty()) dir = ".";
  const std::string prefix = std::string(".").append(data::PathText(target_.filename())).append(".");
  if (const int rc = ClaimNewFile(dir, prefix, ".new", fresh_, file_)) {
    fresh_.clear();
    Fail(rc);
  }
}

ReplacingFile::~ReplacingFile() {
  file_.reset();
  if (committed_ || fresh_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(fresh_, ignored);
}

void ReplacingFile::Fail(int error) const { throw WriteFailure(target_, CauseText(error)); }

void ReplacingFile::Write(std::string_view bytes) {
  // After Finish there is no open file, so a late Write fails instead of gathering bytes that
  // would never reach the disk.
  if (!file_) Fail(EBADF);
  buffer_.append(bytes);
  if (buffer_.size() >= kWriteBlock) Flush();
}

void ReplacingFile::Flush() {
  if (buffer_.empty()) return;
  std::size_t done = 0;
  const int rc = file_->Write(written_, buffer_.data(), buffer_.size(), done);
  // Also the offset of the next block: writes of 40000 and 30000 bytes go out as one block of
  // 70000, and the next starts at 70000.
  written_ += done;
  buffer_.clear();
  if (rc) Fail(rc);
}

void ReplacingFile::Finish() {
  if (!file_) return;
  Flush();
  int rc = file_->Flush();
  // Closed even when the flush failed, the earlier error winning; the null file_ then makes
  // Commit's own Finish do nothing after an explicit one.
  const int closed = file_->Close();
  file_.reset();
  if (!rc) rc = closed;
  if (rc) Fail(rc);
}

void ReplacingFile::Commit() {
  Finish();
  std::error_code ec;
  if (targetExisted_)  // the new file takes the old one's permissions
    std::filesystem::permissions(fresh_, std::filesystem::status(target_, ec).permissions(), ec);
  if (const int rc = DbfOs::Current().Replace(data::PathText(fresh_), data::PathText(target_))) Fail(rc);
  // Set only after the rename succeeded; until then the destructor still removes the new file.
  committed_ = true;
}

void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  ReplacingFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace core
