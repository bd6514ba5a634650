// The user's two lasting choices, kept in the settings file "talcards.ini"
// of the program folder, section "config":
//   codepage = dos | win   code page of the files written for the bank
//   infowin  = 1 | 0       whether the information window is shown
// Values are read without regard to case. An unknown code page leaves the
// current choice; any infowin other than "1" means hidden. Nothing is written
// back on reading, so an unknown value stays until the next change.
#pragma once

#include <filesystem>

namespace core {

enum class CodePage { Dos, Windows };

// The choices; the defaults are the menu's design state.
struct Settings {
  CodePage codePage = CodePage::Dos;
  bool infoWindow = true;
  bool operator==(const Settings&) const = default;
};

std::filesystem::path SettingsPath(const std::filesystem::path& programDir);

// Reads the settings file, first creating it with codepage=dos and infowin=1
// when it does not exist. `current` supplies what an unknown code page keeps.
// Throws IniWriteError when a missing file cannot be created, and FileError
// when the file cannot be read: a folder, FIFO, device or socket (refused
// without waiting on it) or a file above kMaxProfileBytes, e.g. "Файл
// настроек …/talcards.ini не прочитан: это папка. Используются настройки по
// умолчанию." The caller then keeps its current choices.
Settings LoadSettings(const std::filesystem::path& programDir, Settings current = {});

// Writes both choices (codepage, then infowin). Throws IniWriteError.
void SaveSettings(const std::filesystem::path& programDir, const Settings& settings);

}  // namespace core
