/*
 * Builds PNG and JPEG files in memory for the image tests, and puts bytes on disk in directories
 * that remove themselves. The encoders hold the libraries' C handles directly, so each one
 * releases them before it throws. Errors inside libpng come back through setjmp as a false result,
 * which encodePng turns into an exception.
 */
#include "ImageFiles.h"

#include <png.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace qel::test {

namespace {

// The vector arrives as the io pointer given to png_set_write_fn; libpng calls this repeatedly, so
// the bytes must be appended.
void appendBytes(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// The output is in memory, so there is nothing to flush; passing null instead would make libpng
// use its own stdio flush.
void flushNothing(png_structp) {}

// Only simple locals live past setjmp, so libpng's longjmp skips no destructor.
bool encodeInto(const PngImage& image, std::vector<std::uint8_t>* out, png_structp png,
                png_infop info, png_bytepp rowPointers) {
  // An error in any libpng call below returns here a second time with a nonzero value. It must
  // therefore come before those calls.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, appendBytes, flushNothing);
  png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colorType,
               image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!image.palette.empty()) {
    png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(image.palette.data()),
                 static_cast<int>(image.palette.size() / 3));
  }
  if (!image.paletteAlpha.empty()) {
    png_set_tRNS(png, info, image.paletteAlpha.data(), static_cast<int>(image.paletteAlpha.size()),
                 nullptr);
  }
  if (!image.colorKey.empty()) {
    png_color_16 key{};
    // One value is a grey key; any other non-empty key must hold three.
    if (image.colorKey.size() == 1) {
      key.gray = image.colorKey[0];
    } else {
      key.red = image.colorKey[0];
      key.green = image.colorKey[1];
      key.blue = image.colorKey[2];
    }
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  // Writes the header chunks, so palette and transparency have to be set before it.
  png_write_info(png, info);
  png_write_image(png, rowPointers);
  png_write_end(png, info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const PngImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Derived from the data, which covers every depth and colour type: 8 bytes over 2 rows give 4
  // per row. The height must not be zero.
  const std::size_t rowBytes = image.rows.size() / image.height;
  std::vector<png_bytep> rowPointers;
  for (int row = 0; row < image.height; ++row) {
    rowPointers.push_back(const_cast<png_bytep>(image.rows.data() + rowBytes * row));
  }
  std::vector<std::uint8_t> out;
  // A failed create call leaves info null, which skips the encoding and ends in the same
  // exception.
  const bool ok = info && encodeInto(image, &out, png, info, rowPointers.data());
  png_destroy_write_struct(&png, &info);
  if (!ok) throw std::runtime_error("PNG encoder failed");
  return out;
}

std::vector<std::uint8_t> encodeJpeg(const std::uint8_t* pixels, int width, int height,
                                     int pixelFormat, int subsampling, int flags) {
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // The 0 is the pitch: rows are tightly packed, with no padding between them.
  const int result = tjCompress2(handle, pixels, width, 0, height, pixelFormat, &jpeg, &size,
                                 subsampling, 100, TJFLAG_ACCURATEDCT | flags);
  // Copied before tjFree releases the buffer; after a failure the range is empty.
  std::vector<std::uint8_t> out(jpeg, jpeg + (result == 0 ? size : 0));
  tjFree(jpeg);
  tjDestroy(handle);
  if (result != 0) throw std::runtime_error("JPEG encoder failed");
  return out;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running at once, the counter the directories within
  // one.
  path_ = std::filesystem::temp_directory_path() /
          ("qel-image-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure instead of throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace qel::test
