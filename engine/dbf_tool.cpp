/*
 * Finds and changes single record bits by splitting a number into page, 64-bit word and bit. Set
 * alone allocates pages, while Reset may raise highest_ past them, so readers must check both
 * limits. The searches go word by word and return 0 for no hit, which is why they never report
 * number 0.
 */
#include "engine/dbf_tool.h"

#include <algorithm>
#include <bit>
#include <cstring>

void TdbHugeSet::Set(std::int64_t n) {
  const auto page = static_cast<std::size_t>(n / kPageBits);
  while (pages_.size() <= page) pages_.push_back(std::make_unique<std::uint64_t[]>(kWords));
  const std::int64_t bit = n % kPageBits;
  pages_[page][static_cast<std::size_t>(bit / 64)] |= std::uint64_t{1} << (bit % 64);
  highest_ = std::max(highest_, n);
}

void TdbHugeSet::Reset(std::int64_t n) {
  highest_ = std::max(highest_, n);
  const auto page = static_cast<std::size_t>(n / kPageBits);
  // A number beyond the allocated pages is already clear, so no page is needed.
  if (page >= pages_.size()) return;
  const std::int64_t bit = n % kPageBits;
  pages_[page][static_cast<std::size_t>(bit / 64)] &= ~(std::uint64_t{1} << (bit % 64));
}

const std::uint64_t* TdbHugeSet::Word(std::int64_t n) const {
  const auto page = static_cast<std::size_t>(n / kPageBits);
  if (page >= pages_.size()) return nullptr;
  return &pages_[page][static_cast<std::size_t>((n % kPageBits) / 64)];
}

bool TdbHugeSet::Test(std::int64_t n) const {
  if (n < 0 || n > highest_) return false;
  const std::uint64_t* w = Word(n);
  return w && (*w >> (n % 64) & 1);
}

void TdbHugeSet::Clear() {
  for (Page& p : pages_) std::memset(p.get(), 0, kPageBytes);
  highest_ = -1;
}

std::int64_t TdbHugeSet::NextSet(std::int64_t from) const {
  from = std::max<std::int64_t>(from, 1);
  // highest_ may lie past the last page, where Word returns null, so the search stops at whichever
  // ends first.
  const std::int64_t limit = std::min<std::int64_t>(highest_, static_cast<std::int64_t>(pages_.size()) * kPageBits - 1);
  for (std::int64_t n = from; n <= limit;) {
    // The shift drops bits below n. With only 130 set, a search from 70 finds word 1 empty, jumps
    // to 128 and adds 2.
    const std::uint64_t w = *Word(n) >> (n % 64);
    if (w) {
      const std::int64_t hit = n + std::countr_zero(w);
      return hit <= limit ? hit : 0;
    }
    n = (n / 64 + 1) * 64;
  }
  return 0;
}

std::int64_t TdbHugeSet::PrevSet(std::int64_t from) const {
  from = std::min<std::int64_t>(from, std::min<std::int64_t>(highest_, static_cast<std::int64_t>(pages_.size()) * kPageBits - 1));
  for (std::int64_t n = from; n >= 1;) {
    const int shift = 63 - static_cast<int>(n % 64);
    const std::uint64_t w = *Word(n) << shift;
    if (w) {
      const std::int64_t hit = n - std::countl_zero(w);
      return hit >= 1 ? hit : 0;
    }
    n = (n / 64) * 64 - 1;
  }
  return 0;
}
