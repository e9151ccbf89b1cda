#include "qel/macbank/MacFileSystemBank.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "qel/image/Bitmap.h"
#include "qel/macbank/Data.h"
#include "qel/macbank/JpegDecoder.h"
#include "qel/macbank/PngDecoder.h"
#include "qel/macbank/WholeFile.h"

namespace qel {

namespace {

// file holds the file's bytes and the terminating zero byte, which is not
// part of the image.
bool decodeImage(const Data& file, Bitmap* bitmap) {
  const unsigned char* bytes = file.bytes();
  const std::size_t size = file.size() - 1;
  if (PngDecoder::accepts(bytes, size)) return PngDecoder::decode(bytes, size, bitmap);
  if (JpegDecoder::accepts(bytes, size)) return JpegDecoder::decode(bytes, size, bitmap);
  return false;
}

}  // namespace

void MacFileSystemBank::initBitmapWithPath(Bitmap* bitmap, const char* path) {
  Data file;
  const std::string resolved = resolve(path);
  if (readWholeFile(resolved, &file) == WholeFile::Read && decodeImage(file, bitmap)) return;

  // Loading goes on with a plain white square in place of the picture.
  if (textureLoading.empty())
    std::fprintf(stderr, "Image source failed for %s: tried %s\n", path, resolved.c_str());
  else
    std::fprintf(stderr, "Image source failed for %s (%s): tried %s\n", path,
                 textureLoading.c_str(), resolved.c_str());
  constexpr int side = 64;
  const std::size_t count = Bitmap::byteCount(side, side, 32);
  auto white = std::make_unique_for_overwrite<unsigned char[]>(count);
  std::memset(white.get(), 255, count);
  bitmap->initWithBlock(std::move(white), side, side, 32);
}

}  // namespace qel
