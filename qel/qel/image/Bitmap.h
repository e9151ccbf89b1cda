#pragma once

#include <cstddef>
#include <memory>

namespace qel {

// An image in memory: width x height pixels of bitsPerPixel bits, rows one
// after the other with no gap. Images decoded by a bank are 32 bits per
// pixel, bytes red, green, blue, alpha with colour premultiplied by alpha,
// the bottom row of the picture first (the row order OpenGL takes).
// The bitmap owns its block; copying copies the block.
class Bitmap {
 public:
  // No pixels, width and height 0, 32 bits per pixel.
  Bitmap() = default;
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  virtual ~Bitmap() = default;

  // Copies width x height x bitsPerPixel / 8 bytes from source, which must
  // hold that many (a null source stops the process unless that is 0);
  // source may be this bitmap's own block. Stops the process when the copy
  // cannot be allocated.
  void initWithData(const void* source, int width, int height, int bitsPerPixel);

  // Takes over block, which must hold width x height x bitsPerPixel / 8
  // bytes; the block held before is freed.
  void initWithBlock(std::unique_ptr<unsigned char[]> block, int width, int height,
                     int bitsPerPixel);

  // Turns the picture upside down.
  void flipVertically();

  // Swaps the first and third byte of every pixel; does nothing for pixels
  // of fewer than three bytes.
  void swapRedAndBlue();

  // Null while the bitmap holds no image.
  unsigned char* getPixels() const { return pixels_.get(); }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  int getBitsPerPixel() const { return bitsPerPixel_; }
  std::size_t getByteCount() const { return byteCount(width_, height_, bitsPerPixel_); }

  // The largest width or height a bank decodes: the usual limit of OpenGL
  // texture sizes, and it keeps a damaged header from asking for gigabytes.
  static constexpr int maxDecodedSide = 16384;

  // Bytes of an image of that size; 0 when any argument is negative.
  static std::size_t byteCount(int width, int height, int bitsPerPixel);

  // A block for a decoder to fill, or null when it cannot be allocated.
  static std::unique_ptr<unsigned char[]> tryAllocate(std::size_t bytes);

 private:
  std::unique_ptr<unsigned char[]> pixels_;
  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 32;
};

}  // namespace qel
