/*
 * Holds a block of packed pixels and edits it in place. Copying goes through initWithData, which
 * fills a new block and hands it to initWithBlock, where the block and its dimensions change
 * together. Allocation, copying and editing all take their sizes from byteCount.
 */
#include "qel/image/Bitmap.h"

#include "qel/core/Stop.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace qel {

Bitmap::Bitmap(const Bitmap& other) {
  *this = other;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  // Self-assignment works, because the new block is filled before the old one is freed.
  initWithData(other.pixels_.get(), other.width_, other.height_, other.bitsPerPixel_);
  return *this;
}

std::size_t Bitmap::byteCount(int width, int height, int bitsPerPixel) {
  // A negative value cast to size_t would become a huge count.
  if (width < 0 || height < 0 || bitsPerPixel < 0) return 0;
  // Each factor is widened first: 16384 x 16384 x 32 is 2^33, too much for a 32-bit int.
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
         static_cast<std::size_t>(bitsPerPixel) / 8;
}

std::unique_ptr<unsigned char[]> Bitmap::tryAllocate(std::size_t bytes) {
  // The bytes are left uninitialised.
  return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[bytes]);
}

void Bitmap::initWithData(const void* source, int width, int height, int bitsPerPixel) {
  const std::size_t count = byteCount(width, height, bitsPerPixel);
  std::unique_ptr<unsigned char[]> block;
  // With a count of 0 the block stays null, but the given dimensions are still stored.
  if (count > 0) {
    require(source != nullptr, "qel/Bitmap.cpp: initWithData: Assertion `source' failed.\n");
    block = tryAllocate(count);
    if (!block) stop("Out of memory for a bitmap of %d x %d pixels.\n", width, height);
    std::memcpy(block.get(), source, count);
  }
  // The old block goes only now: source may point into it.
  initWithBlock(std::move(block), width, height, bitsPerPixel);
}

void Bitmap::initWithBlock(std::unique_ptr<unsigned char[]> block, int width, int height,
                           int bitsPerPixel) {
  pixels_ = std::move(block);
  width_ = width;
  height_ = height;
  bitsPerPixel_ = bitsPerPixel;
}

void Bitmap::flipVertically() {
  if (!pixels_ || height_ < 2) return;
  const std::size_t rowBytes = byteCount(width_, 1, bitsPerPixel_);
  // The middle row of an odd height stays put: of 5 rows, 0 swaps with 4 and 1 with 3.
  for (int row = 0; row < height_ / 2; ++row) {
    unsigned char* top = pixels_.get() + rowBytes * row;
    unsigned char* bottom = pixels_.get() + rowBytes * (height_ - 1 - row);
    std::swap_ranges(top, top + rowBytes, bottom);
  }
}

void Bitmap::swapRedAndBlue() {
  const int step = bitsPerPixel_ / 8;
  if (!pixels_ || step < 3) return;
  unsigned char* end = pixels_.get() + byteCount(width_, height_, bitsPerPixel_);
  for (unsigned char* pixel = pixels_.get(); pixel + step <= end; pixel += step) {
    std::swap(pixel[0], pixel[2]);
  }
}

}  // namespace qel
