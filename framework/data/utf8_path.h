// Paths as the program's UTF-8 text and back. std::filesystem reads a narrow
// string in the ANSI code page on Windows, which holds no name outside it, so
// the program's paths (UTF-8 everywhere) cross over through these.
#pragma once

#include <filesystem>
#include <string>

namespace data {

// A path as UTF-8 text (for tables, messages and log lines).
inline std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The path UTF-8 text names.
inline std::filesystem::path Utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace data
