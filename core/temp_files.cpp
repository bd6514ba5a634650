#include "core/temp_files.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace core {
namespace {

constexpr unsigned kNameSpace = 0x10000;  // four hex digits, as the system's own names

[[noreturn]] void Fail(int err, const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(err, std::generic_category(), what + " \"" + path.string() + "\"");
}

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
  static thread_local std::mt19937 rng{std::random_device{}()};
  const unsigned start = rng() % kNameSpace;
  for (unsigned step = 0; step < kNameSpace; ++step) {
    const unsigned n = (start + step) % kNameSpace;
    if (n == 0) continue;  // the system never hands out number 0
    const std::filesystem::path candidate =
        dir / (std::string(prefix) + Hex(n) + std::string(suffix));
    // "x": create exclusively; fails with EEXIST when the name is taken.
    if (std::FILE* f = std::fopen(candidate.string().c_str(), "wbx")) {
      if (std::fclose(f) != 0) Fail(errno, "Cannot create file", candidate);
      return candidate;
    }
    if (errno != EEXIST) Fail(errno, "Cannot create file", candidate);
  }
  Fail(EEXIST, "No free temporary file name in", dir);
}

std::string MakeTempFileName() { return CreateUniqueFile(GetTempDir(), "cal", ".tmp").string(); }

void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  if (existed) {
    std::FILE* probe = std::fopen(path.string().c_str(), "r+b");
    if (!probe) Fail(errno, "Cannot write file", path);
    std::fclose(probe);
  }
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  const std::filesystem::path fresh =
      CreateUniqueFile(dir, "." + path.filename().string() + ".", ".new");
  std::FILE* f = std::fopen(fresh.string().c_str(), "wb");
  bool ok = f != nullptr;
  int err = errno;
  if (ok && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    ok = false;
    err = errno;
  }
  if (f && std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && existed)  // the new file takes the old one's permissions
    std::filesystem::permissions(fresh, std::filesystem::status(path, ec).permissions(), ec);
  if (ok) {
    std::filesystem::rename(fresh, path, ec);
    if (ec) {
      ok = false;
      err = ec.value();
    }
  }
  if (!ok) {
    std::filesystem::remove(fresh, ec);
    Fail(err, "Cannot write file", path);
  }
}

}  // namespace core
