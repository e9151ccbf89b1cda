#include "qel/macbank/PngDecoder.h"

#include <png.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstring>
#include <memory>
#include <new>

#include "qel/image/Bitmap.h"

namespace qel {

namespace {

struct MemorySource {
  const unsigned char* bytes;
  std::size_t size;
  std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  // Written as a subtraction because offset never exceeds size, so it cannot wrap, whereas offset
  // + count could.
  if (count > source->size - source->offset) png_error(png, "truncated");
  std::memcpy(out, source->bytes + source->offset, count);
  source->offset += count;
}

// libpng's default handlers print; a bad file is reported once, by the bank.
[[noreturn]] void jumpOnError(png_structp png, png_const_charp) {
  // Control lands in the setjmp of the step under way, which then returns false.
  png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// Owns libpng's read structures. Each step sets its own jump point and keeps
// only trivially destructible locals, so that libpng's longjmp skips no
// destructor.
class PngReader {
 public:
  PngReader(const unsigned char* bytes, std::size_t size) : source_{bytes, size, 0} {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  // libpng is given the address of source_ and the destructor frees both structures, so a copy
  // would read through the wrong source and free them twice.
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  bool readHeader(png_uint_32* width, png_uint_32* height, bool* hasAlpha);
  // Each row (rows[0] the picture's top), premultiplied when premultiply is
  // set: a row at a time, while libpng's output is still in the cache, or
  // after all passes for an interlaced image.
  bool readRows(png_bytepp rows, png_uint_32 width, png_uint_32 height, bool premultiply);

 private:
  MemorySource source_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  int passes_ = 1;
};

bool PngReader::readHeader(png_uint_32* width, png_uint_32* height, bool* hasAlpha) {
  if (!info_) return false;
  if (setjmp(png_jmpbuf(png_))) return false;
  png_set_read_fn(png_, &source_, readFromMemory);
  // Every chunk's CRC already covers the compressed bytes; zlib's second
  // checksum over the inflated ones costs a few percent of the decode.
  png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_set_user_limits(png_, Bitmap::maxDecodedSide, Bitmap::maxDecodedSide);
  png_read_info(png_, info_);

  const png_byte colorType = png_get_color_type(png_, info_);
  const bool hasTransparency = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
  *hasAlpha = hasTransparency || (colorType & PNG_COLOR_MASK_ALPHA) != 0;
  png_set_expand(png_);
  png_set_scale_16(png_);
  png_set_gray_to_rgb(png_);
  if (!*hasAlpha) png_set_filler(png_, 0xff, PNG_FILLER_AFTER);
  passes_ = png_set_interlace_handling(png_);
  png_read_update_info(png_, info_);

  *width = png_get_image_width(png_, info_);
  *height = png_get_image_height(png_, info_);
  return png_get_rowbytes(png_, info_) == static_cast<png_size_t>(*width) * 4;
}

bool PngReader::readRows(png_bytepp rows, png_uint_32 width, png_uint_32 height,
                         bool premultiply) {
  if (setjmp(png_jmpbuf(png_))) return false;
  if (passes_ > 1) {
    png_read_image(png_, rows);
    if (premultiply)
      for (png_uint_32 row = 0; row < height; ++row) PngDecoder::premultiply(rows[row], width);
    return true;
  }
  for (png_uint_32 row = 0; row < height; ++row) {
    png_read_row(png_, rows[row], nullptr);
    if (premultiply) PngDecoder::premultiply(rows[row], width);
  }
  return true;
}

// Rounds c * a / 255 exactly, without a division.
inline unsigned char premultiplied(unsigned c, unsigned a) {
  // Adding t >> 8 corrects for dividing by 256 instead of 255: for c = 255 and a = 254, t is 64898
  // and the result 254, where t >> 8 alone gives 253.
  const unsigned t = c * a + 128;
  return static_cast<unsigned char>((t + (t >> 8)) >> 8);
}

}  // namespace

// Four pixels at a time where SSE2 is there (every x86-64), in 16-bit lanes
// with the same rounding; without a branch (an opaque pixel comes out
// unchanged all the same).
void PngDecoder::premultiply(unsigned char* pixels, std::size_t count) {
  std::size_t i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const auto scaled = [&](__m128i channels) {
    // Each pixel's alpha in all four of its lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(channels, 0xff), 0xff);
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, alpha), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  for (; i + 16 <= count * 4; i += 16) {
    auto* at = reinterpret_cast<__m128i*>(pixels + i);
    const __m128i p = _mm_loadu_si128(at);
    const __m128i colours = _mm_packus_epi16(scaled(_mm_unpacklo_epi8(p, zero)),
                                             scaled(_mm_unpackhi_epi8(p, zero)));
    _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(alphas, colours), _mm_and_si128(alphas, p)));
  }
#endif
  for (; i < count * 4; i += 4) {
    const unsigned a = pixels[i + 3];
    pixels[i] = premultiplied(pixels[i], a);
    pixels[i + 1] = premultiplied(pixels[i + 1], a);
    pixels[i + 2] = premultiplied(pixels[i + 2], a);
  }
}

bool PngDecoder::accepts(const unsigned char* bytes, std::size_t size) {
  return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

bool PngDecoder::decode(const unsigned char* bytes, std::size_t size, Bitmap* bitmap) {
  PngReader reader(bytes, size);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool hasAlpha = false;
  if (!reader.readHeader(&width, &height, &hasAlpha)) return false;

  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  auto block = Bitmap::tryAllocate(rowBytes * height);
  if (!block) return false;
  // The picture's top row is read into the block's last row: bottom row first.
  std::unique_ptr<png_bytep[]> rows(new (std::nothrow) png_bytep[height]);
  if (!rows) return false;
  for (png_uint_32 row = 0; row < height; ++row) {
    rows[row] = block.get() + rowBytes * (height - 1 - row);
  }
  if (!reader.readRows(rows.get(), width, height, hasAlpha)) return false;

  bitmap->initWithBlock(std::move(block), static_cast<int>(width), static_cast<int>(height), 32);
  return true;
}

}  // namespace qel
