// The record bit set of a filter.
//
// TdbHugeSet holds one bit per record number in pages of 16384 bytes
// (131072 numbers per page), allocated zeroed as higher numbers are set. It
// keeps the highest number ever set or cleared; testing above it is false.
// Clearing the whole set zeroes the pages and resets the highest to -1.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TdbHugeSet {
 public:
  static constexpr std::size_t kPageBytes = 16384;
  static constexpr std::int64_t kPageBits = kPageBytes * 8;

  // REQUIRES: n >= 0.
  void Set(std::int64_t n);
  // REQUIRES: n >= 0.
  void Reset(std::int64_t n);
  bool Test(std::int64_t n) const;
  void Clear();

  std::int64_t Highest() const { return highest_; }
  // The lowest set number >= from, or 0 when there is none.
  std::int64_t NextSet(std::int64_t from) const;
  // The highest set number <= from (and >= 1), or 0 when there is none.
  std::int64_t PrevSet(std::int64_t from) const;
  // Allocated pages (memory = pages × 16384 bytes).
  std::size_t PageCount() const { return pages_.size(); }

 private:
  static constexpr std::size_t kWords = kPageBytes / sizeof(std::uint64_t);
  using Page = std::unique_ptr<std::uint64_t[]>;

  const std::uint64_t* Word(std::int64_t n) const;

  std::vector<Page> pages_;
  std::int64_t highest_ = -1;
};
