// Trimming of byte texts.
#include "framework/data/trim.h"

#include <gtest/gtest.h>

#include <string>

namespace data {
namespace {

// The text without trailing blanks, one byte at a time.
std::string_view ReferenceTrimRightBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Every length up to a few words, with the last byte that is no blank at
// every position (or none), for bytes that must never be cut.
TEST(TrimTest, TrailingBlanksGoWhateverTheLengthAndTheLastByte) {
  for (const char kept : {'A', '\0', '\t', '\x1F', '\x21', '\x80', '\xA0', '\xFF'}) {
    for (std::size_t length = 0; length <= 40; ++length) {
      for (std::size_t last = 0; last <= length; ++last) {  // last == length: blanks only
        std::string text(length, ' ');
        if (last < length) text[last] = kept;
        if (last > 0) text[0] = 'x';  // a text before the last byte
        const std::string_view trimmed = TrimRightBlanks(text);
        ASSERT_EQ(trimmed, ReferenceTrimRightBlanks(text))
            << "length " << length << ", last " << last << ", byte " << int(static_cast<unsigned char>(kept));
        ASSERT_EQ(trimmed.data(), text.data());
      }
    }
  }
}

}  // namespace
}  // namespace data
