// A tiny JSON writer for dbftool's output: UTF-8 text in, JSON text out.
// The Append forms add to a text the caller reuses; the others return a new one.
#pragma once

#include <string>
#include <string_view>

namespace dbftool {

// The text as a JSON string literal (quotes included). Control characters,
// quotes and backslashes are escaped; other UTF-8 passes unchanged.
void AppendJsonString(std::string& out, std::string_view utf8);
std::string JsonString(std::string_view utf8);
// The same for a text in code page 1251, its bytes made UTF-8 on the way.
void AppendJsonString1251(std::string& out, std::string_view bytes);
// A finite number in its shortest round-trip form; integers without ".0".
// Non-finite values are written as null.
void AppendJsonNumber(std::string& out, double value);
std::string JsonNumber(double value);

}  // namespace dbftool
