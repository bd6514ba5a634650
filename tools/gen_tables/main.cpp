// gen_tables OUTPUT_DIR [--countries JSON --russian-names MO]
//
// Writes every table file of the program folder into OUTPUT_DIR: the
// dictionaries with their contents, all other tables empty. The country list
// and its Russian names come from the system's ISO country codes unless the
// options name other files (on Windows, from the two files the build puts
// beside the generator). Exit status 0 on success, 1 with a message on
// standard error otherwise.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/gen_tables/table_writer.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Where the default country files lie: absolute paths, or on Windows names in
// the generator's own folder.
std::filesystem::path DefaultFile(const char* name) {
#ifdef _WIN32
  wchar_t self[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (length > 0 && length < MAX_PATH) return std::filesystem::path(self).parent_path() / name;
#endif
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out, countries = DefaultFile(GEN_TABLES_COUNTRIES_JSON),
                             names = DefaultFile(GEN_TABLES_RUSSIAN_MO);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--countries" && i + 1 < argc) {
      countries = argv[++i];
    } else if (arg == "--russian-names" && i + 1 < argc) {
      names = argv[++i];
    } else if (out.empty() && !arg.starts_with("--")) {
      out = arg;
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::cerr << "usage: gen_tables OUTPUT_DIR [--countries JSON --russian-names MO]\n";
    return 1;
  }
  try {
    std::filesystem::create_directories(out);
    tables::WriteProgramTables(out, countries, names);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
