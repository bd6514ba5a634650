#include "framework/data/cp1251.h"

#include <gtest/gtest.h>

TEST(Cp1251, RoundTripsEveryByte) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;
    std::string one(1, char(b));
    EXPECT_EQ(cp1251::FromUtf8(cp1251::ToUtf8(one)), one) << b;
  }
}

TEST(Cp1251, RussianLettersAndSigns) {
  EXPECT_EQ(cp1251::FromUtf8("Ёж №5"), "\xA8\xE6 \xB9" "5");
  EXPECT_EQ(cp1251::ToUtf8("\xA8\xE6 \xB9"), "Ёж №");
  EXPECT_EQ(cp1251::FromUtf8("日"), "?");
  EXPECT_FALSE(cp1251::Representable("日本"));
  EXPECT_TRUE(cp1251::Representable("Иванов «Ё»"));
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
  EXPECT_TRUE(cp1251::IsLetter(0xB8));
  EXPECT_FALSE(cp1251::IsLetter(0xB9));
}
