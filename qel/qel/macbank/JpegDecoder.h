#pragma once

#include <cstddef>

namespace qel {

class Bitmap;

// Decodes JPEG files with libjpeg-turbo into the bank's bitmap layout: 8-bit
// red, green, blue and an opaque alpha, bottom row first. Grey, colour and
// (Adobe-style) CMYK images are all converted to that layout.
class JpegDecoder {
 public:
  // True when bytes start with a JPEG start-of-image marker.
  static bool accepts(const unsigned char* bytes, std::size_t size);

  // Fills bitmap and returns true, or returns false and leaves bitmap as it
  // was when the data is damaged (libjpeg-turbo warns or fails), truncated
  // or larger than Bitmap::maxDecodedSide on a side. Prints nothing.
  static bool decode(const unsigned char* bytes, std::size_t size, Bitmap* bitmap);
};

}  // namespace qel
