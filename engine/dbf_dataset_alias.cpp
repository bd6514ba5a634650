/*
 * Resolves a database name to a folder through one process-wide alias list, read from a
 * configuration file on first use. NormalizeName tidies a name and registers an unknown one as its
 * own alias; ResolveFolder later looks it up and ends the result with a separator. The default
 * directory name bypasses the list and stands for the program's folder.
 */
#include "engine/dbf_dataset_alias.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace dbf_alias {
namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool SameName(std::string_view a, std::string_view b) {
  // Passing both end iterators makes texts of different length unequal; the casts keep negative
  // char values out of tolower, where they are undefined.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view Trim(std::string_view s) {
  // '\r' counts as blank because getline leaves it on lines of CRLF files where the stream does no
  // translation.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The system configuration folder: the Windows folder there, "/etc" here.
std::string SystemConfigFolder() {
#ifdef _WIN32
  char folder[MAX_PATH] = {};
  const UINT n = ::GetWindowsDirectoryA(folder, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(folder, n) : std::string();
#else
  return "/etc";
#endif
}

struct AliasList {
  std::string folder = SystemConfigFolder();
  bool loaded = false;
  std::vector<std::pair<std::string, std::string>> entries;

  // The lines "name=value" of the section [Alias]; other sections, blank
  // lines, comments (";") and lines without "=" are skipped.
  void Load() {
    entries.clear();
    // Set before the file is opened, so a missing file gives an empty list and is not tried again
    // at each call.
    loaded = true;
    std::ifstream in(std::filesystem::path(folder) / std::string(kAliasFileName));
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
      const std::string_view text = Trim(line);
      if (text.empty() || text.front() == ';') continue;
      if (text.front() == '[') {
        // The test for ']' comes first: a lone "[" fails it, so size() - 2 cannot wrap below zero.
        inSection = text.back() == ']' && SameName(Trim(text.substr(1, text.size() - 2)), "Alias");
        continue;
      }
      const auto eq = text.find('=');
      if (!inSection || eq == std::string_view::npos) continue;
      const std::string_view name = Trim(text.substr(0, eq));
      // The first of several equal names wins. Only the first '=' splits: "Data = /db=1" gives
      // "Data" and "/db=1".
      if (!name.empty() && Find(name) == nullptr) entries.emplace_back(name, Trim(text.substr(eq + 1)));
    }
  }

  // The pointer leads into entries and holds only until the list grows or is reloaded.
  const std::string* Find(std::string_view name) const {
    for (const auto& [key, value] : entries)
      if (SameName(key, name)) return &value;
    return nullptr;
  }
};

AliasList& List() {
  static AliasList list;
  if (!list.loaded) list.Load();
  return list;
}

std::string ProgramFolder() {
#ifdef _WIN32
  wchar_t exe[MAX_PATH] = {};
  const DWORD n = ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // A result of MAX_PATH means the path was cut off, so no folder is returned.
  if (n == 0 || n >= MAX_PATH) return {};
  const std::u8string folder = std::filesystem::path(std::wstring(exe, n)).parent_path().u8string();
  return std::string(folder.begin(), folder.end());  // UTF-8, as every path of the program
#else
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
#endif
}

}  // namespace

void SetConfigFolder(const std::string& folder) {
  AliasList& list = List();
  list.folder = folder;
  // Reloading also drops the names NormalizeName has registered.
  list.Load();
}

std::string NormalizeName(std::string_view name) {
  if (SameName(name, kDefaultDirectory)) return std::string(name);
  if (!name.empty() && IsSeparator(name.back())) name.remove_suffix(1);
  AliasList& list = List();
  if (!name.empty() && list.Find(name) == nullptr) list.entries.emplace_back(name, name);
  return std::string(name);
}

std::string Lookup(std::string_view name) {
  const std::string* value = List().Find(name);
  return value != nullptr ? *value : std::string(name);
}

std::string ResolveFolder(std::string_view name) {
  std::string folder = SameName(name, kDefaultDirectory) ? ProgramFolder() : Lookup(name);
  // An empty folder stays empty; a separator alone would turn a relative path into one from the
  // root.
  if (!folder.empty() && !IsSeparator(folder.back())) folder += kSeparator;
  return folder;
}

}  // namespace dbf_alias
