// Code page 1251 at the edge of the data layer.
//
// Table files hold Windows-1251 bytes; everything above the data layer speaks
// UTF-8. These functions are the one place where the two meet, and the one
// place that knows Russian letter case for 1251 bytes (А–Я/а–я, Ё/ё, and the
// other Cyrillic letters of the page such as Ў/ў, Є/є, Ї/ї, І/і, Ґ/ґ, Ђ/ђ …).
#pragma once

#include <string>
#include <string_view>

namespace cp1251 {

// UTF-8 text → 1251 bytes. A character the page cannot hold becomes '?'.
// Malformed UTF-8 sequences are taken byte by byte as '?'.
std::string FromUtf8(std::string_view utf8);

// True when every character of the UTF-8 text has a 1251 byte.
bool Representable(std::string_view utf8);

// 1251 bytes → UTF-8 text. Every byte has a character (0x98 becomes U+FFFD).
std::string ToUtf8(std::string_view bytes);

// Letter case of one 1251 byte by Russian rules; other bytes are unchanged.
unsigned char Upper(unsigned char c);
unsigned char Lower(unsigned char c);

// Whole-text forms of the above.
std::string ToUpper(std::string_view bytes);
std::string ToLower(std::string_view bytes);

// Whether the byte is a letter (Latin or Cyrillic) of the page.
bool IsLetter(unsigned char c);

}  // namespace cp1251
