// A tiny JSON writer for dbftool's output: UTF-8 text in, JSON text out.
#pragma once

#include <string>
#include <string_view>

// The text as a JSON string literal (quotes included). Control characters,
// quotes and backslashes are escaped; other UTF-8 passes unchanged.
std::string JsonString(std::string_view utf8);
// A finite number in its shortest round-trip form; integers without ".0".
// Non-finite values are written as null.
std::string JsonNumber(double value);
