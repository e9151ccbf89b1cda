#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "qel/parse/NodePool.h"

namespace parse {

// The copies of the short strings of one tree, shared: a text repeats its
// keys ("type", "name", "matrix") in every object, and a 100 MB text's tree
// pays a page fault and an unmapping for every 4 KB of copies. A string that
// was copied recently and has the same bytes takes that copy; the others are
// copied into the pool, packed without alignment. The tree is read-only, so
// nodes may share bytes. Reads no byte outside [start, end) of the text.
// Lives for one parse, on its stack.
class SharedStrings {
 public:
  SharedStrings(const char* text, int start) : text_(text), start_(start) {}

  // A copy in pool of the length bytes of text at first, which the text's
  // closing quote follows; length > 0.
  const char* copy(int first, std::size_t length, NodePool& pool) {
    const int after = first + static_cast<int>(length);
    if (length > kLongest || after - 8 < start_) return fresh(first, length, pool);
    // The last eight bytes up to the quote hold the string's end, or all of
    // it with bytes before it, which the shift drops.
    std::uint64_t last;
    std::memcpy(&last, text_ + after - 8, 8);
    std::uint64_t firstWord = 0;
    if (length < 8) {
      last >>= 64 - 8 * length;
    } else {
      std::memcpy(&firstWord, text_ + first, 8);
    }
    // Up to 16 bytes, the two words hold every byte of the string.
    const std::uint64_t mixed = (firstWord * kMix ^ last ^ length) * kMix;
    Entry& entry = entries_[mixed >> (64 - kBits)];
    if (entry.length == length && entry.first == firstWord && entry.last == last) {
      return entry.bytes;
    }
    entry = {fresh(first, length, pool), firstWord, last, length};
    return entry.bytes;
  }

 private:
  // Keys and names are shorter; a longer string is seldom repeated.
  static constexpr std::size_t kLongest = 16;
  static constexpr int kBits = 8;
  static constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15;
  struct Entry {
    const char* bytes = nullptr;
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::size_t length = 0;
  };

  const char* fresh(int first, std::size_t length, NodePool& pool) {
    char* bytes = pool.allocateChars(length);
    std::memcpy(bytes, text_ + first, length);
    return bytes;
  }

  const char* text_;
  int start_;
  std::array<Entry, std::size_t(1) << kBits> entries_{};
};

}  // namespace parse
