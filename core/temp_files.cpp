#include "core/temp_files.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

#include "engine/dbf_os.h"
#include "framework/data/utf8_path.h"

namespace core {
namespace {

constexpr unsigned kNameSpace = 0x10000;  // four hex digits, as the system's own names

[[noreturn]] void Fail(int err, const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(err, std::generic_category(), what + " \"" + data::PathText(path) + "\"");
}

// Writes bytes as the whole content of file; 0 or the system's error code.
int WriteWholeFile(DbfOs& os, const std::filesystem::path& file, std::string_view bytes) {
  std::unique_ptr<DbfOsFile> out;
  if (const int rc = os.Create(data::PathText(file), DbfOpenMode{.writable = true, .shared = false}, out)) return rc;
  std::size_t done = 0;
  const int written = bytes.empty() ? 0 : out->Write(0, bytes.data(), bytes.size(), done);
  const int closed = out->Close();
  return written ? written : closed;
}

std::string Hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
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
  static thread_local std::mt19937 rng{std::random_device{}()};
  const unsigned start = rng() % kNameSpace;
  for (unsigned step = 0; step < kNameSpace; ++step) {
    const unsigned n = (start + step) % kNameSpace;
    if (n == 0) continue;  // the system never hands out number 0
    const std::filesystem::path candidate = dir / data::Utf8Path(std::string(prefix) + Hex(n) + std::string(suffix));
    // Created exclusively: fails with EEXIST when the name is taken.
#ifdef _WIN32
    const int fd = ::_wopen(candidate.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd >= 0) {
      if (::_close(fd) != 0) Fail(errno, "Cannot create file", candidate);
      return candidate;
    }
#else
    if (std::FILE* f = std::fopen(candidate.string().c_str(), "wbx")) {
      if (std::fclose(f) != 0) Fail(errno, "Cannot create file", candidate);
      return candidate;
    }
#endif
    if (errno != EEXIST) Fail(errno, "Cannot create file", candidate);
  }
  Fail(EEXIST, "No free temporary file name in", dir);
}

std::string MakeTempFileName() { return data::PathText(CreateUniqueFile(data::Utf8Path(GetTempDir()), "cal", ".tmp")); }

void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  DbfOs& os = DbfOs::Current();
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  if (existed) {
    std::unique_ptr<DbfOsFile> probe;
    if (const int rc = os.Open(data::PathText(path), DbfOpenMode{.writable = true, .shared = true}, probe))
      Fail(rc, "Cannot write file", path);
    probe->Close();
  }
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  const std::string prefix = std::string(".").append(data::PathText(path.filename())).append(".");
  const std::filesystem::path fresh = CreateUniqueFile(dir, prefix, ".new");
  int err = WriteWholeFile(os, fresh, bytes);
  if (!err && existed)  // the new file takes the old one's permissions
    std::filesystem::permissions(fresh, std::filesystem::status(path, ec).permissions(), ec);
  if (!err) err = os.Rename(data::PathText(fresh), data::PathText(path));
  if (err) {
    std::filesystem::remove(fresh, ec);
    Fail(err, "Cannot write file", path);
  }
}

}  // namespace core
