#pragma once

#include <cstddef>

namespace qel {

class Bitmap;

// Decodes PNG files with libpng into the bank's bitmap layout: 8-bit red,
// green, blue, alpha, colour premultiplied by alpha, bottom row first. Grey,
// grey with alpha, palette, transparency-chunk, 16-bit and interlaced images
// are all converted to that layout.
class PngDecoder {
 public:
  // True when bytes start with the PNG signature.
  static bool accepts(const unsigned char* bytes, std::size_t size);

  // Fills bitmap and returns true, or returns false and leaves bitmap as it
  // was when the data is damaged, truncated or larger than
  // Bitmap::maxDecodedSide on a side, or when its pixels cannot be allocated.
  // Prints nothing.
  static bool decode(const unsigned char* bytes, std::size_t size, Bitmap* bitmap);

  // Premultiplies `count` pixels of straight red, green, blue, alpha in
  // place, as decode does: for a writer that keeps the pixels it encodes
  // and must match the decoding bit for bit.
  static void premultiply(unsigned char* pixels, std::size_t count);
};

}  // namespace qel
