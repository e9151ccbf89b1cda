#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qel::test {

// A PNG to encode, described as libpng takes it: packed scanlines of the
// given colour type and bit depth (16-bit samples big-endian), top row first.
struct PngImage {
  int width = 0;
  int height = 0;
  int colorType = 0;  // PNG_COLOR_TYPE_...
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<std::uint8_t> rows{};
  std::vector<std::uint8_t> palette{};       // red, green, blue triples
  std::vector<std::uint8_t> paletteAlpha{};  // transparency of the first palette entries
  std::vector<std::uint16_t> colorKey{};     // the transparent grey, or red, green, blue
};

// The encoded file; the test fails on an encoder error.
std::vector<std::uint8_t> encodePng(const PngImage& image);

// Encodes width x height pixels of a TurboJPEG pixel format, top row first, at
// the best quality, with further TurboJPEG flags (TJFLAG_PROGRESSIVE).
std::vector<std::uint8_t> encodeJpeg(const std::uint8_t* pixels, int width, int height,
                                     int pixelFormat, int subsampling, int flags = 0);

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A fresh directory for one test, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory with a trailing "/", ready to be a bank's currentDirectory.
  std::string path() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace qel::test
