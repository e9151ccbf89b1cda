#include "qel/macbank/MacFileSystemBank.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "qel/Bitmap.h"
#include "qel/macbank/JpegDecoder.h"
#include "qel/macbank/PngDecoder.h"

namespace qel {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct FileBytes {
  std::unique_ptr<unsigned char[]> bytes;
  std::size_t size = 0;
};

// Only a regular file is read, in one piece of the size the file system
// reports; a file that shrinks meanwhile fails rather than giving a short
// buffer.
bool readWholeFile(const std::string& path, FileBytes* out) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  struct stat status {};
  if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  out->size = static_cast<std::size_t>(status.st_size);
  out->bytes = std::make_unique_for_overwrite<unsigned char[]>(out->size);
  return std::fread(out->bytes.get(), 1, out->size, file.get()) == out->size;
}

bool decodeImage(const FileBytes& file, Bitmap* bitmap) {
  const unsigned char* bytes = file.bytes.get();
  if (PngDecoder::accepts(bytes, file.size)) return PngDecoder::decode(bytes, file.size, bitmap);
  if (JpegDecoder::accepts(bytes, file.size)) return JpegDecoder::decode(bytes, file.size, bitmap);
  return false;
}

}  // namespace

void MacFileSystemBank::initBitmapWithPath(Bitmap* bitmap, const char* path) {
  FileBytes file;
  if (readWholeFile(currentDirectory + path, &file) && decodeImage(file, bitmap)) return;

  // Loading goes on with a plain white square in place of the picture.
  std::fprintf(stderr, "Image source failed for %s\n", path);
  constexpr int side = 64;
  const std::size_t count = Bitmap::byteCount(side, side, 32);
  auto white = std::make_unique_for_overwrite<unsigned char[]>(count);
  std::memset(white.get(), 255, count);
  bitmap->initWithBlock(std::move(white), side, side, 32);
}

}  // namespace qel
