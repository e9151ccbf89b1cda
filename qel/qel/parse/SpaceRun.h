#pragma once

#include <cstdint>
#include <cstring>

namespace parse {

// Indentation is most of the bytes of deeply nested description text; both
// the scan and the trimming of elements step over runs of spaces eight at a
// time.
class SpaceRun {
 public:
  // The first index from i on (up to end) that is not a space.
  static int skip(const char* text, int i, int end) {
    std::uint64_t word;
    while (end - i >= 8 && (std::memcpy(&word, text + i, 8), word == kEightSpaces)) i += 8;
    while (i < end && text[i] == ' ') ++i;
    return i;
  }
  // The last index before end (down to start) that is not a space, plus one.
  static int skipBack(const char* text, int start, int end) {
    std::uint64_t word;
    while (end - start >= 8 && (std::memcpy(&word, text + end - 8, 8), word == kEightSpaces)) {
      end -= 8;
    }
    while (end > start && text[end - 1] == ' ') --end;
    return end;
  }

 private:
  static constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
};

}  // namespace parse
