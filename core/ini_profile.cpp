/*
 * Reads or changes one key by splitting the whole file into lines that remember their own line
 * ends. Find locates the section and key for both directions; reading then cuts the value out of
 * the line found, while writing edits the line list and joins it again. Because the split loses no
 * byte, lines that are not edited come back exactly as they were. Nothing is cached, so each call
 * reads the file anew.
 */
#include "core/ini_profile.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/file_read.h"
#include "core/temp_files.h"
#include "framework/data/trim.h"
#include "framework/data/utf8_path.h"

namespace core {
namespace {

struct Line {
  std::string text;  // without its line end
  std::string end;   // "\r\n", "\n", "\r" or "" for a last line without a break
};

// Joining text and end of all lines gives raw again: "a\r\nb" becomes {"a", "\r\n"} and {"b", ""}.
// A break at the very end adds no empty line after it.
std::vector<Line> SplitLines(const std::string& raw) {
  std::vector<Line> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\r' && raw[i] != '\n') continue;
    const std::size_t len = raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n' ? 2 : 1;
    lines.push_back({raw.substr(start, i - start), raw.substr(i, len)});
    // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty line.
    i += len - 1;
    start = i + 1;
  }
  if (start < raw.size()) lines.push_back({raw.substr(start), ""});
  return lines;
}

std::string_view Trim(std::string_view s) { return data::TrimBlanksAndTabs(s); }

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the bracket is ignored, so "[ Main ] x" names the section "Main".
  return Trim(line.substr(1, close - 1));
}

// The key name of a "key=value" line (comments and other lines have none).
std::optional<std::string_view> KeyOf(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  // The first '=' ends the name, so later ones belong to the value. The result is a view into line
  // and must not outlive it.
  return Trim(line.substr(0, eq));
}

struct Position {
  std::optional<std::size_t> section;  // index of the section's header line
  std::optional<std::size_t> key;      // index of the key's line
  std::size_t insert_at = 0;           // where a new key of the section goes
};

Position Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Position pos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionOf(lines[i].text)) {
      // A later section of the same name is therefore not searched, even when the key is missing
      // from the first.
      if (pos.section) break;  // the section ended
      if (SameName(*name, section)) {
        pos.section = i;
        pos.insert_at = i + 1;
      }
      continue;
    }
    if (!pos.section) continue;
    // Blank lines do not move the insertion point, so a new key lands after the section's last
    // non-blank line and before the gap that separates it from the next header.
    if (!Trim(lines[i].text).empty()) pos.insert_at = i + 1;
    const auto name = KeyOf(lines[i].text);
    if (name && SameName(*name, key)) {
      pos.key = i;
      break;
    }
  }
  return pos;
}

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
  try {
    return ReadWholeFile(file, kMaxProfileBytes);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

}  // namespace

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view def) {
  const auto raw = ReadAll(file);
  if (!raw) return std::string(def);
  const std::vector<Line> lines = SplitLines(*raw);
  const Position pos = Find(lines, section, key);
  if (!pos.key) return std::string(def);
  const std::string& line = lines[*pos.key].text;
  std::string_view value = Trim(std::string_view(line).substr(line.find('=') + 1));
  // The size test keeps a lone quote character from being taken as both the opening and the
  // closing one. Only one pair is removed.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

void WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  // A missing file counts as empty, but one that exists and cannot be read stops the write; going
  // on would replace its content with the new entry alone.
  const auto raw = exists ? ReadAll(file) : std::optional<std::string>(std::string());
  if (!raw) throw IniWriteError("Unable to write to " + data::PathText(file));

  std::vector<Line> lines = SplitLines(*raw);
  const std::string eol = !lines.empty() && !lines.front().end.empty() ? lines.front().end : "\r\n";
  const std::string entry = std::string(key) + "=" + std::string(value);
  const Position pos = Find(lines, section, key);
  if (pos.key) {
    // Only the text changes; the line keeps its own end, even when that differs from eol.
    lines[*pos.key].text = entry;
  } else {
    std::size_t at = pos.section ? pos.insert_at : lines.size();
    // A last line without a break needs one first, or "a=1" and a new "b=2" would run together as
    // "a=1b=2".
    if (at > 0 && lines[at - 1].end.empty()) lines[at - 1].end = eol;
    // The increment moves at past the new header, so the entry is inserted below it.
    if (!pos.section) lines.insert(lines.begin() + at++, {"[" + std::string(section) + "]", eol});
    lines.insert(lines.begin() + at, {entry, eol});
  }

  std::string out;
  for (const Line& l : lines) out += l.text + l.end;
  try {
    ReplaceFileContents(file, out);
  } catch (const FileError&) {
    throw IniWriteError("Unable to write to " + data::PathText(file));
  }
}

}  // namespace core
