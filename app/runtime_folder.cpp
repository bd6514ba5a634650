/*
 * Prepares a per-user directory under TMPDIR, or /tmp when that is unset or empty, and exports its
 * path as XDG_RUNTIME_DIR; on Windows both functions do nothing.
 */
#include "app/runtime_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>

namespace app {

#ifdef _WIN32

// Qt on Windows asks for no runtime folder.
std::optional<std::string> PrivateRuntimeFolder(const std::string&) { return std::nullopt; }

void ProvideRuntimeFolder() {}

#else

std::optional<std::string> PrivateRuntimeFolder(const std::string& base) {
  const std::string path = base + "/talcards-runtime-" + std::to_string(getuid());
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat st {};
  // lstat does not follow a symbolic link, so a link under this name fails S_ISDIR and the chmod
  // below is reached only for a real directory owned by this user.
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return std::nullopt;
  if ((st.st_mode & 07777) != 0700 && chmod(path.c_str(), 0700) != 0) return std::nullopt;
  return path;
}

void ProvideRuntimeFolder() {
  if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set) return;
  const char* tmp = std::getenv("TMPDIR");
  if (const auto folder = PrivateRuntimeFolder(tmp && *tmp ? tmp : "/tmp"))
    setenv("XDG_RUNTIME_DIR", folder->c_str(), 1);
}

#endif

}  // namespace app
