#include "qel/macbank/MacFileSystemBank.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qel/Bitmap.h"
#include "qel/macbank/JpegDecoder.h"
#include "qel/macbank/PngDecoder.h"

namespace qel {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads in chunks rather than trusting the file's length, so a directory or
// a file that shrinks while read fails instead of giving a short buffer.
bool readWholeFile(const std::string& path, std::vector<unsigned char>* bytes) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  constexpr std::size_t chunk = 1 << 16;
  std::size_t got = 0;
  do {
    bytes->resize(bytes->size() + chunk);
    got = std::fread(bytes->data() + bytes->size() - chunk, 1, chunk, file.get());
    bytes->resize(bytes->size() - chunk + got);
  } while (got == chunk);
  return std::ferror(file.get()) == 0;
}

bool decodeImage(const std::vector<unsigned char>& bytes, Bitmap* bitmap) {
  if (PngDecoder::accepts(bytes.data(), bytes.size())) {
    return PngDecoder::decode(bytes.data(), bytes.size(), bitmap);
  }
  if (JpegDecoder::accepts(bytes.data(), bytes.size())) {
    return JpegDecoder::decode(bytes.data(), bytes.size(), bitmap);
  }
  return false;
}

}  // namespace

void MacFileSystemBank::initBitmapWithPath(Bitmap* bitmap, const char* path) {
  std::vector<unsigned char> bytes;
  if (readWholeFile(currentDirectory + path, &bytes) && decodeImage(bytes, bitmap)) return;

  // Loading goes on with a plain white square in place of the picture.
  std::fprintf(stderr, "Image source failed for %s\n", path);
  constexpr int side = 64;
  const std::size_t count = Bitmap::byteCount(side, side, 32);
  auto white = std::make_unique_for_overwrite<unsigned char[]>(count);
  std::memset(white.get(), 255, count);
  bitmap->initWithBlock(std::move(white), side, side, 32);
}

}  // namespace qel
