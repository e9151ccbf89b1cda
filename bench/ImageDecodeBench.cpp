// Decoding a 2048 x 2048 RGBA PNG through the bank into a Bitmap, beside
// plain libpng decoding of the same file into top-down straight RGBA rows.
// The difference is what the bank adds: premultiplying (the bottom-up row
// order costs nothing, it only changes where libpng writes each row).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "helpers/ImageFiles.h"
#include "qel/image/Bitmap.h"
#include "qel/macbank/MacFileSystemBank.h"

namespace {

constexpr int side = 2048;

// Smooth colour gradients with a little noise and an alpha ramp, so that
// nearly every pixel is premultiplied and the file compresses like a
// typical sprite sheet rather than like flat colour.
const std::string& pictureFile() {
  static qel::test::TempDir dir;
  static const std::string path = [] {
    qel::test::PngImage image{.width = side,
                              .height = side,
                              .colorType = PNG_COLOR_TYPE_RGBA,
                              .rows = std::vector<std::uint8_t>(side * side * 4)};
    std::srand(1);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        std::uint8_t* p = image.rows.data() + (static_cast<std::size_t>(y) * side + x) * 4;
        const int noise = std::rand() % 8;
        p[0] = static_cast<std::uint8_t>(x / 8 + noise);
        p[1] = static_cast<std::uint8_t>(y / 8 + noise);
        p[2] = static_cast<std::uint8_t>((x + y) / 16);
        p[3] = static_cast<std::uint8_t>((x ^ y) & 255);
      }
    }
    const std::string file = dir.path() + "picture.png";
    qel::test::writeFile(file, qel::test::encodePng(image));
    return file;
  }();
  return path;
}

void BM_BankDecodeToBitmap(benchmark::State& state) {
  qel::MacFileSystemBank bank;
  const std::string path = pictureFile();
  for (auto _ : state) {
    qel::Bitmap bitmap;
    bank.initBitmapWithPath(&bitmap, path.c_str());
    benchmark::DoNotOptimize(bitmap.getPixels());
    if (bitmap.getWidth() != side) state.SkipWithError("bank did not decode the picture");
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_BankDecodeToBitmap)->Unit(benchmark::kMillisecond);

// Only trivially destructible locals live past setjmp.
bool readPlain(std::FILE* file, png_structp png, png_infop info, std::vector<png_bytep>* rows,
               std::unique_ptr<std::uint8_t[]>* pixels) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const png_size_t rowBytes = png_get_rowbytes(png, info);
  // Uninitialised, as the bank's block is, so that both sides pay the same.
  *pixels = std::make_unique_for_overwrite<std::uint8_t[]>(rowBytes * height);
  rows->resize(height);
  for (png_uint_32 row = 0; row < height; ++row) (*rows)[row] = pixels->get() + rowBytes * row;
  png_read_image(png, rows->data());
  return true;
}

void BM_PlainLibpngDecode(benchmark::State& state) {
  const std::string path = pictureFile();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    std::unique_ptr<std::uint8_t[]> pixels;
    const bool ok = file && readPlain(file, png, info, &rows, &pixels);
    png_destroy_read_struct(&png, &info, nullptr);
    if (file) std::fclose(file);
    if (!ok) state.SkipWithError("libpng failed");
    benchmark::DoNotOptimize(pixels.get());
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_PlainLibpngDecode)->Unit(benchmark::kMillisecond);

}  // namespace
