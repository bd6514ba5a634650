/*
 * Decodes the catalogue's bytes into a map of original to translated text. The reader settles the
 * byte order from the magic number, then each table entry is followed to its string with a bounds
 * check. The map holds copies, so the bytes may go once the constructor returns.
 */
#include "tools/gen_tables/mo_catalog.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tables {
namespace {

constexpr std::uint32_t kMagic = 0x950412DE;
// The same magic as it appears when a big-endian file is read as little-endian.
constexpr std::uint32_t kMagicSwapped = 0xDE120495;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {
    // The byte order is not known yet, so the first number is read as little-endian: bytes DE 12
    // 04 95 give kMagic.
    const std::uint32_t magic = U32At(0, false);
    if (magic == kMagic) {
      big_ = false;
    } else if (magic == kMagicSwapped) {
      big_ = true;
    } else {
      throw std::runtime_error("not a message catalogue (bad magic number)");
    }
  }

  std::uint32_t U32(std::size_t at) const { return U32At(at, big_); }

  // The string of table entry i at table offset `table`, up to its first NUL.
  std::string_view Entry(std::uint32_t table, std::uint32_t i) const {
    // An entry takes 8 bytes, length then offset: entry 2 of a table at 28 starts at 44, its
    // offset at 48.
    const std::size_t at = std::size_t{table} + std::size_t{i} * 8;
    const std::uint32_t length = U32(at), offset = U32(at + 4);
    if (std::size_t{offset} + length > bytes_.size())
      throw std::runtime_error("message catalogue string outside the file");
    const std::string_view s = bytes_.substr(offset, length);
    // Without a NUL find gives npos, and substr then keeps the whole string.
    return s.substr(0, s.find('\0'));
  }

 private:
  std::uint32_t U32At(std::size_t at, bool big) const {
    if (at + 4 > bytes_.size()) throw std::runtime_error("message catalogue cut short");
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      // Takes the most significant byte first: little-endian 01 00 00 00 is read from its end and
      // gives 1.
      const auto b = static_cast<unsigned char>(bytes_[at + (big ? k : 3 - k)]);
      v = (v << 8) | b;
    }
    return v;
  }

  std::string_view bytes_;
  bool big_ = false;
};

}  // namespace

MoCatalog::MoCatalog(std::string_view bytes) {
  const Reader r(bytes);
  // The major part is the upper 16 bits: 0x00010001 gives 1 and passes.
  if ((r.U32(4) >> 16) > 1) throw std::runtime_error("unknown message catalogue revision");
  const std::uint32_t count = r.U32(8), originals = r.U32(12), translations = r.U32(16);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string_view original = r.Entry(originals, i);
    if (original.empty() || original.find('\x04') != std::string_view::npos) continue;  // header, contexts
    // emplace keeps the first translation when an original occurs twice.
    texts_.emplace(std::string(original), std::string(r.Entry(translations, i)));
  }
}

MoCatalog MoCatalog::FromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    return MoCatalog(bytes);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

const std::string* MoCatalog::Find(std::string_view original) const {
  const auto it = texts_.find(original);
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace tables
