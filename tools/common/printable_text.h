// Bytes from outside (arguments, input lines, table bytes quoted in a
// message) made fit for a one-line message on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace tools {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsUtf8(std::string_view bytes);

// The bytes with every well-formed UTF-8 character that is not a control
// character kept as it is; a line feed, carriage return and tab become \n, \r
// and \t, any other control character (a C1 control as its two bytes), every
// mark that turns the direction of the text after it (U+200F as
// \xE2\x80\x8F) and every byte that is not part of a well-formed character
// become \xNN (two upper-case hex digits). The result is valid UTF-8 and holds
// no line break.
std::string PrintableText(std::string_view bytes);

}  // namespace tools
