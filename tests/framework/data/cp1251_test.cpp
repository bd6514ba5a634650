/*
 * Checks the conversion between Windows-1251 bytes and UTF-8 text, and the case mapping that works
 * directly on the single-byte form. Characters outside the code page become "?" on the way in, and
 * the unassigned byte becomes U+FFFD on the way out, so neither of these survives a round trip.
 */
#include "framework/data/cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

TEST(Cp1251, RoundTripsEveryByte) {
  for (int b = 1; b < 256; ++b) {
    // 0x98 is unassigned and decodes to U+FFFD, from which the byte cannot be recovered.
    if (b == 0x98) continue;
    std::string one(1, char(b));
    EXPECT_EQ(cp1251::FromUtf8(cp1251::ToUtf8(one)), one) << b;
  }
}

TEST(Cp1251, RussianLettersAndSigns) {
  // The literal is split before "5" because a hex escape takes as many hex digits as follow, and
  // "\xB95" would be read as one escape.
  EXPECT_EQ(cp1251::FromUtf8("Ёж №5"), "\xA8\xE6 \xB9" "5");
  EXPECT_EQ(cp1251::ToUtf8("\xA8\xE6 \xB9"), "Ёж №");
  EXPECT_EQ(cp1251::FromUtf8("日"), "?");
  EXPECT_FALSE(cp1251::Representable("日本"));
  EXPECT_TRUE(cp1251::Representable("Иванов «Ё»"));
}

// Texts of every shape: ASCII runs before, between and after other bytes,
// the unassigned 0x98, NUL and control bytes, three-byte sequences.
TEST(Cp1251, TextsBecomeUtf8WholeAndInOrder) {
  struct Case {
    std::string_view bytes;
    std::string_view utf8;
  } cases[] = {
      {"", ""},
      {"IVANOV 12", "IVANOV 12"},
      {std::string_view("a\0b\x01", 4), std::string_view("a\0b\x01", 4)},
      {"\xC8\xE2\xE0\xED\xEE\xE2", "Иванов"},
      {"FAMILY \xC8\xE2\xE0\xED\xEE\xE2 12", "FAMILY Иванов 12"},
      {"\x98", "\xEF\xBF\xBD"},
      {"\xB9 5 \x80\x88", "№ 5 Ђ€"},
      {"\xFF\xC0", "яА"},
  };
  for (const Case& c : cases) EXPECT_EQ(cp1251::ToUtf8(c.bytes), c.utf8) << c.bytes;
  std::string every;  // every byte once, in a text longer than any field
  std::string expected;
  for (int b = 0; b < 256; ++b) {
    every.push_back(char(b));
    // Converting byte by byte gives the reference that the conversion of the whole text must
    // equal.
    expected += cp1251::ToUtf8(std::string(1, char(b)));
  }
  EXPECT_EQ(cp1251::ToUtf8(every + every), expected + expected);
}

TEST(Cp1251, RussianCase) {
  struct Case { const char* lower; const char* upper; } cases[] = {
      {"ёж", "ЁЖ"}, {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
      {"ў є ї і ґ ђ", "Ў Є Ї І Ґ Ђ"}, {"abc", "ABC"}, {"№ 1-2", "№ 1-2"},
  };
  for (auto& c : cases) {
    std::string lo = cp1251::FromUtf8(c.lower), up = cp1251::FromUtf8(c.upper);
    EXPECT_EQ(cp1251::ToUpper(lo), up) << c.lower;
    EXPECT_EQ(cp1251::ToLower(up), lo) << c.upper;
  }
  // 0xB8 is ё and its neighbour 0xB9 is №, which has no case.
  EXPECT_TRUE(cp1251::IsLetter(0xB8));
  EXPECT_FALSE(cp1251::IsLetter(0xB9));
}
