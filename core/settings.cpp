/*
 * Translates between the Settings structure and text values in one section of the ini file.
 * Loading first makes sure that a file exists, then reads it once as a whole to find out whether
 * it is readable, and only then asks for single values. Values are compared in lower case.
 */
#include "core/settings.h"

#include <string>

#include "core/file_read.h"
#include "core/ini_profile.h"
#include "framework/data/utf8_path.h"

namespace core {
namespace {

constexpr const char* kSection = "config";
constexpr const char* kCodePage = "codepage";
constexpr const char* kInfoWindow = "infowin";
constexpr const char* kFormat = "format";
constexpr const char* kXmlEncoding = "xmlencoding";

// Changes A to Z only, whatever the locale; other bytes stay as they are.
std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::filesystem::path SettingsPath(const std::filesystem::path& programDir) { return programDir / "talcards.ini"; }

Settings LoadSettings(const std::filesystem::path& programDir, Settings current) {
  const std::filesystem::path file = SettingsPath(programDir);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    WriteProfileString(file, kSection, kCodePage, "dos");
    WriteProfileString(file, kSection, kInfoWindow, "1");
  }
  try {
    // The contents are dropped: this read is there to raise FileError before any value is asked
    // for.
    ReadWholeFile(file, kMaxProfileBytes);
  } catch (const FileError& e) {
    // The new error names the file for the user and still carries the bare cause for the caller.
    throw FileError(
        "Файл настроек " + data::PathText(file) + " не прочитан: " + e.cause() + ". Используются настройки по умолчанию.",
        e.cause());
  }
  Settings s = current;
  const std::string codepage = AsciiLower(ReadProfileString(file, kSection, kCodePage));
  // Neither test has an else, so an unknown value keeps what `current` brought in.
  if (codepage == "dos") s.codePage = CodePage::Dos;
  if (codepage == "win") s.codePage = CodePage::Windows;
  // From here on `current` plays no part: a value other than the one tested for selects the fixed
  // alternative, so format=abc gives text.
  s.infoWindow = AsciiLower(ReadProfileString(file, kSection, kInfoWindow)) == "1";
  s.format = AsciiLower(ReadProfileString(file, kSection, kFormat)) == "xml" ? ExportFormat::Xml : ExportFormat::Text;
  s.xmlEncoding = AsciiLower(ReadProfileString(file, kSection, kXmlEncoding)) == "utf-8" ? XmlEncoding::Utf8
                                                                                         : XmlEncoding::Windows1251;
  return s;
}

void SaveSettings(const std::filesystem::path& programDir, const Settings& settings) {
  const std::filesystem::path file = SettingsPath(programDir);
  WriteProfileString(file, kSection, kCodePage, settings.codePage == CodePage::Dos ? "dos" : "win");
  WriteProfileString(file, kSection, kInfoWindow, settings.infoWindow ? "1" : "0");
  WriteProfileString(file, kSection, kFormat, settings.format == ExportFormat::Xml ? "xml" : "text");
}

}  // namespace core
