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
  // was when the data is damaged (libjpeg-turbo warns or fails), truncated,
  // larger than Bitmap::maxDecodedSide on a side, progressive with more scans
  // than libjpeg-turbo's limit or with a working memory out of proportion
  // (below), or when its pixels cannot be allocated. Prints nothing.
  //
  // A progressive file keeps every coefficient of the picture in memory while
  // its scans are read, two bytes per sample besides the picture itself. It
  // is refused from its header when those would take more than
  // maxProgressiveBytes and more than maxExpansion times the file's size: a
  // real picture is never compressed that far, while a few kilobytes could
  // otherwise claim gigabytes and minutes.
  static bool decode(const unsigned char* bytes, std::size_t size, Bitmap* bitmap);

  static constexpr std::size_t maxProgressiveBytes = std::size_t{64} << 20;
  static constexpr std::size_t maxExpansion = 256;

  // The bytes of coefficients that decoding the file keeps at once: 0 for a
  // sequential file, or when the frame header cannot be found.
  static std::size_t coefficientBytes(const unsigned char* bytes, std::size_t size);
};

}  // namespace qel
