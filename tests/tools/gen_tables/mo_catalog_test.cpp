/*
 * Builds small message catalogues in memory, byte by byte, and checks what the reader makes of
 * them. One helper lays out header, two descriptor tables and string data in either byte order.
 * The first test looks entries up in both orders, and the second cuts or alters a good catalogue
 * and expects an exception for each damaged form.
 */
#include "tools/gen_tables/mo_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Bytes of a catalogue holding the pairs, in little- or big-endian order.
std::string Catalogue(const std::vector<std::pair<std::string, std::string>>& pairs, bool big) {
  std::string out;
  const auto u32 = [&](std::uint32_t v) {
    // Big-endian shifts by 24, 16, 8, 0 and little-endian by 0, 8, 16, 24; the cast keeps the low
    // byte.
    for (int k = 0; k < 4; ++k) out += static_cast<char>(v >> (big ? 24 - 8 * k : 8 * k));
  };
  const auto n = static_cast<std::uint32_t>(pairs.size());
  // The header is seven 32-bit words, 28 bytes, and a descriptor is a length and an offset, 8
  // bytes. Four pairs put the translations at 60 and the string data at 92.
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t data = translations + 8 * n;
  u32(0x950412DE);
  u32(0);
  u32(n);
  u32(originals);
  u32(translations);
  u32(0);
  u32(0);
  std::string strings;
  // Descriptors go to out while the texts gather in strings, whose size so far gives the next
  // offset. The closing zero byte is stored but not counted in the length.
  const auto table = [&](bool second) {
    for (const auto& p : pairs) {
      const std::string& s = second ? p.second : p.first;
      u32(static_cast<std::uint32_t>(s.size()));
      u32(data + static_cast<std::uint32_t>(strings.size()));
      strings += s + '\0';
    }
  };
  table(false);
  table(true);
  return out + strings;
}

TEST(MoCatalog, ReadsBothByteOrdersAndSkipsHeaderAndContexts) {
  // The literal after \x04 is split because the F of File would otherwise be read as a hex digit.
  // The explicit lengths 12 and 25 keep the text beyond the inner zero byte.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"", "Content-Type: text/plain; charset=UTF-8\n"},
      {"Russian Federation", "Российская Федерация"},
      {"menu\x04" "File", "Файл"},
      {std::string("apple\0apples", 12), std::string("яблоко\0яблока", 25)},
  };
  for (bool big : {false, true}) {
    const tables::MoCatalog c(Catalogue(pairs, big));
    ASSERT_NE(c.Find("Russian Federation"), nullptr) << "big-endian " << big;
    EXPECT_EQ(*c.Find("Russian Federation"), "Российская Федерация");
    EXPECT_EQ(c.Find(""), nullptr);
    EXPECT_EQ(c.Find("File"), nullptr) << "a context entry is not a plain text";
    EXPECT_EQ(c.Find("Missing"), nullptr);
    ASSERT_NE(c.Find("apple"), nullptr);
    EXPECT_EQ(*c.Find("apple"), "яблоко") << "the first plural form";
    EXPECT_EQ(c.size(), 2u);
  }
}

TEST(MoCatalog, DamagedBytesAreErrorsNotOverruns) {
  const std::string good = Catalogue({{"a", "b"}}, false);
  std::string bad_magic = good;
  bad_magic[0] = 'x';
  std::string string_outside = good;
  // With one pair the translation's descriptor starts at 36 and its offset field at 40. The low
  // byte 0x7F makes that offset 127 in a catalogue of 48 bytes.
  string_outside[28 + 8 + 4] = '\x7F';  // the translation's offset, past the end
  const std::string cases[] = {"", good.substr(0, 10), good.substr(0, 30), bad_magic, string_outside};
  for (const std::string& bytes : cases)
    EXPECT_THROW(tables::MoCatalog{bytes}, std::runtime_error) << bytes.size() << " bytes";
}

}  // namespace
