// What the fuzz targets share: the libFuzzer entry point, a scratch folder of
// the process for the files an input is written to, and the one rule of
// every target: an input may fail only with the documented errors.
//
// Each target defines LLVMFuzzerTestOneInput. Built for libFuzzer it is
// driven by the fuzzer; otherwise replay_main.cpp calls it once per file of
// the seed corpus. An exception other than the documented ones leaves the
// entry point, which ends the run as a finding.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// The input as bytes.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A file name in a folder of this process under the system's temporary
// folder; the folder is removed when the process ends normally.
inline std::string ScratchFile(const std::string& name) {
  static const std::filesystem::path* folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "talcards-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    auto* path = new std::filesystem::path(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*folder, ignored);
    });
    return path;
  }();
  return (*folder / name).string();
}

// Replaces the file's content by bytes.
inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Stops the run when a property the code promises does not hold.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
