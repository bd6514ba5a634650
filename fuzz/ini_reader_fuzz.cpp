// The INI reader and writer on a settings file of any bytes.
//
// The input is the file. Keys are read under fixed names and under the
// first section and key names the file itself holds; then one key is
// written, after which it reads back as written and every other key read
// before reads as it did (the write touches that key's line only).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/ini_profile.h"
#include "fuzz/fuzz_support.h"

namespace {

// The first "[name]" and the first "name=" of the text, as the file spells them.
std::pair<std::string, std::string> NamesIn(std::string_view text) {
  std::string section, key;
  if (const auto open = text.find('['); open != std::string_view::npos) {
    const auto close = text.find(']', open);
    if (close != std::string_view::npos) section = std::string(text.substr(open + 1, close - open - 1));
  }
  if (const auto eq = text.find('='); eq != std::string_view::npos) {
    const auto start = text.find_last_of("\r\n", eq);
    key = std::string(text.substr(start == std::string_view::npos ? 0 : start + 1,
                                  eq - (start == std::string_view::npos ? 0 : start + 1)));
  }
  return {section, key};
}

// Names compare without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzz::ScratchFile("talcards.ini");
  const std::string_view text = fuzz::Bytes(data, size);
  fuzz::WriteFile(path, text);
  const auto [fileSection, fileKey] = NamesIn(text);

  std::vector<std::pair<std::string, std::string>> names = {
      {"config", "codepage"}, {"config", "infowin"}, {"CONFIG", "CodePage"}, {"", ""}};
  if (fileSection.find_first_of("\r\n") == std::string::npos && fileKey.find_first_of("\r\n") == std::string::npos) {
    names.emplace_back(fileSection, fileKey);
    names.emplace_back(fileSection, "codepage");
  }
  std::vector<std::string> before;
  for (const auto& [section, key] : names) before.push_back(core::ReadProfileString(path, section, key, "\x01"));

  // A value as the program writes one: no blanks at its ends, no quotes, no line end.
  std::string value = "v";
  for (std::size_t i = 0; i < size && i < 8; ++i) value += static_cast<char>('a' + data[i] % 26);
  try {
    core::WriteProfileString(path, "config", "codepage", value);
  } catch (const core::IniWriteError&) {
    return 0;
  }
  fuzz::Require(core::ReadProfileString(path, "config", "codepage") == value, "a written key reads back");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& [section, key] = names[i];
    const std::string after = core::ReadProfileString(path, section, key, "\x01");
    if (SameName(section, "config") && SameName(key, "codepage"))
      fuzz::Require(after == value, "the written key reads back under every spelling of its names");
    else
      fuzz::Require(after == before[i], "a write changes no other key");
  }
  return 0;
}
