#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "MemoryCap.h"
#include "helpers/ImageFiles.h"
#include "qel/image/Bitmap.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/macbank/PngDecoder.h"

namespace qel {
namespace {

using test::PngImage;
using Bytes = std::vector<std::uint8_t>;

// Decodes name through a bank whose current directory is dir, as while a
// described file there is read; basePath must not take part.
struct Decoded {
  Bitmap bitmap;
  std::string errors;
};

// Images resolve like every other bank path: basePath + currentDirectory +
// name.
Decoded decode(const test::TempDir& dir, const std::string& name) {
  MacFileSystemBank bank;
  bank.basePath = dir.path();
  bank.currentDirectory = "";
  Decoded result;
  const Bytes stale = {1, 2, 3, 4};
  result.bitmap.initWithData(stale.data(), 1, 1, 32);
  testing::internal::CaptureStderr();
  bank.initBitmapWithPath(&result.bitmap, name.c_str());
  result.errors = testing::internal::GetCapturedStderr();
  return result;
}

Bytes bytesOf(const Bitmap& bitmap) {
  const auto* p = bitmap.getPixels();
  return p ? Bytes(p, p + bitmap.getByteCount()) : Bytes();
}

struct PngCase {
  const char* name;
  PngImage image;
  Bytes expected;  // premultiplied RGBA, bottom row first
};

const std::vector<PngCase>& pngCases() {
  static const std::vector<PngCase> cases = {
      {"rgba8",
       {.width = 2,
        .height = 2,
        .colorType = PNG_COLOR_TYPE_RGBA,
        .rows = {255, 0, 0, 255, 255, 255, 255, 128, 0, 0, 255, 255, 0, 255, 0, 0}},
       {0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 0, 255, 128, 128, 128, 128}},
      {"grey8",
       {.width = 2, .height = 2, .colorType = PNG_COLOR_TYPE_GRAY, .rows = {0, 100, 200, 255}},
       {200, 200, 200, 255, 255, 255, 255, 255, 0, 0, 0, 255, 100, 100, 100, 255}},
      {"grey1",
       {.width = 2,
        .height = 2,
        .colorType = PNG_COLOR_TYPE_GRAY,
        .bitDepth = 1,
        .rows = {0x80, 0x40}},
       {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
      {"greyAlpha8",
       {.width = 2,
        .height = 1,
        .colorType = PNG_COLOR_TYPE_GRAY_ALPHA,
        .rows = {200, 128, 50, 255}},
       {100, 100, 100, 128, 50, 50, 50, 255}},
      {"paletteWithTransparency",
       {.width = 3,
        .height = 1,
        .colorType = PNG_COLOR_TYPE_PALETTE,
        .rows = {0, 1, 2},
        .palette = {255, 0, 0, 0, 255, 0, 0, 0, 255},
        .paletteAlpha = {255, 0, 128}},
       {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 128, 128}},
      {"palette2Bit",
       {.width = 2,
        .height = 2,
        .colorType = PNG_COLOR_TYPE_PALETTE,
        .bitDepth = 2,
        .rows = {0x60, 0xc0},
        .palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255}},
       {255, 255, 255, 255, 0, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255}},
      {"rgbColorKey",
       {.width = 2,
        .height = 1,
        .colorType = PNG_COLOR_TYPE_RGB,
        .rows = {0, 255, 0, 10, 20, 30},
        .colorKey = {0, 255, 0}},
       {0, 0, 0, 0, 10, 20, 30, 255}},
      {"grey16ColorKey",
       {.width = 2,
        .height = 1,
        .colorType = PNG_COLOR_TYPE_GRAY,
        .bitDepth = 16,
        .rows = {0xab, 0xab, 0x12, 0x12},
        .colorKey = {0x1212}},
       {0xab, 0xab, 0xab, 255, 0, 0, 0, 0}},
      {"rgba16",
       {.width = 1,
        .height = 2,
        .colorType = PNG_COLOR_TYPE_RGBA,
        .bitDepth = 16,
        .rows = {0xff, 0xff, 0x80, 0x80, 0, 0, 0xff, 0xff,  //
                 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x80, 0x80}},
       {128, 128, 128, 128, 255, 128, 0, 255}},
  };
  return cases;
}

TEST(ImageDecodingTest, PngKindsGivePremultipliedRgbaBottomRowFirst) {
  test::TempDir dir;
  for (const PngCase& c : pngCases()) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("art/") + c.name + ".png";
    test::writeFile(dir.path() + name, test::encodePng(c.image));
    const Decoded decoded = decode(dir, name);
    EXPECT_EQ(decoded.errors, "");
    EXPECT_EQ(decoded.bitmap.getWidth(), c.image.width);
    EXPECT_EQ(decoded.bitmap.getHeight(), c.image.height);
    EXPECT_EQ(decoded.bitmap.getBitsPerPixel(), 32);
    EXPECT_EQ(bytesOf(decoded.bitmap), c.expected);
  }
}

// Every colour at every alpha, rounded as c * a / 255 to the nearest;
// alpha stays. An odd count leaves a tail past the blocks done together.
TEST(ImageDecodingTest, PremultiplyingRoundsEveryColourAtEveryAlpha) {
  Bytes pixels;
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c)
      pixels.insert(pixels.end(), {std::uint8_t(c), std::uint8_t(255 - c), std::uint8_t(c / 2),
                                   std::uint8_t(a)});
  pixels.insert(pixels.end(), {200, 100, 50, 77});
  const Bytes straight = pixels;
  PngDecoder::premultiply(pixels.data(), pixels.size() / 4);
  int wrong = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const int a = straight[i + 3];
    for (int k = 0; k < 3; ++k)
      wrong += pixels[i + k] != static_cast<int>(std::lround(straight[i + k] * a / 255.0));
    wrong += pixels[i + 3] != a;
  }
  EXPECT_EQ(wrong, 0);
}

// Sizes that are no power of two, through every Adam7 pass.
TEST(ImageDecodingTest, InterlacedPngMatchesItsPictureAtItsOwnSize) {
  constexpr int width = 9;
  constexpr int height = 7;
  PngImage image{
      .width = width, .height = height, .colorType = PNG_COLOR_TYPE_RGBA, .interlaced = true};
  Bytes expected(width * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Bytes pixel = {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30),
                           static_cast<std::uint8_t>((x + y) * 10), 255};
      image.rows.insert(image.rows.end(), pixel.begin(), pixel.end());
      std::copy(pixel.begin(), pixel.end(), expected.begin() + ((height - 1 - y) * width + x) * 4);
    }
  }
  test::TempDir dir;
  test::writeFile(dir.path() + "interlaced.png", test::encodePng(image));
  const Decoded decoded = decode(dir, "interlaced.png");
  EXPECT_EQ(decoded.errors, "");
  EXPECT_EQ(decoded.bitmap.getWidth(), width);
  EXPECT_EQ(decoded.bitmap.getHeight(), height);
  EXPECT_EQ(bytesOf(decoded.bitmap), expected);
}

struct JpegCase {
  const char* name;
  int pixelFormat;
  int subsampling;
  Bytes topPixel;     // repeated over the upper half, in the pixel format
  Bytes bottomPixel;  // repeated over the lower half
  Bytes topRgb;       // what the upper half decodes to
  Bytes bottomRgb;
};

TEST(ImageDecodingTest, JpegKindsGiveOpaqueRgbaBottomRowFirst) {
  const std::vector<JpegCase> cases = {
      {"colour", TJPF_RGB, TJSAMP_444, {255, 0, 0}, {0, 0, 255}, {255, 0, 0}, {0, 0, 255}},
      {"grey", TJPF_GRAY, TJSAMP_GRAY, {40}, {200}, {40, 40, 40}, {200, 200, 200}},
      // Inverted, as Adobe writes CMYK: red is no cyan and no black ink.
      {"cmyk",
       TJPF_CMYK,
       TJSAMP_444,
       {255, 0, 0, 255},
       {255, 255, 0, 255},
       {255, 0, 0},
       {255, 255, 0}},
  };
  constexpr int side = 16;
  test::TempDir dir;
  for (const JpegCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes pixels;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const Bytes& pixel = y < side / 2 ? c.topPixel : c.bottomPixel;
        pixels.insert(pixels.end(), pixel.begin(), pixel.end());
      }
    }
    const std::string name = std::string(c.name) + ".jpg";
    test::writeFile(dir.path() + name,
                    test::encodeJpeg(pixels.data(), side, side, c.pixelFormat, c.subsampling));
    const Decoded decoded = decode(dir, name);
    EXPECT_EQ(decoded.errors, "");
    ASSERT_EQ(decoded.bitmap.getWidth(), side);
    ASSERT_EQ(decoded.bitmap.getHeight(), side);
    const Bytes bytes = bytesOf(decoded.bitmap);
    for (int i = 0; i < side * side; ++i) {
      // Memory row i / side is picture row side - 1 - i / side.
      const Bytes& want = i / side < side / 2 ? c.bottomRgb : c.topRgb;
      for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(bytes[i * 4 + channel], want[channel], 3) << "pixel " << i;
      }
      EXPECT_EQ(bytes[i * 4 + 3], 255) << "pixel " << i;
    }
  }
}

// A picture noisy enough that its compressed data spans the whole file.
Bytes noisyPng() {
  PngImage image{
      .width = 64, .height = 64, .colorType = PNG_COLOR_TYPE_RGBA, .rows = Bytes(64 * 64 * 4)};
  std::srand(7);
  for (auto& byte : image.rows) byte = static_cast<std::uint8_t>(std::rand());
  return test::encodePng(image);
}

Bytes noisyJpeg() {
  Bytes pixels(64 * 64 * 3);
  std::srand(8);
  for (auto& byte : pixels) byte = static_cast<std::uint8_t>(std::rand());
  return test::encodeJpeg(pixels.data(), 64, 64, TJPF_RGB, TJSAMP_420);
}

// One pixel wider than the bank decodes.
Bytes tooWidePng() {
  constexpr int width = Bitmap::maxDecodedSide + 1;
  return test::encodePng(
      {.width = width, .height = 1, .colorType = PNG_COLOR_TYPE_GRAY, .rows = Bytes(width)});
}

Bytes tooWideJpeg() {
  constexpr int width = Bitmap::maxDecodedSide + 1;
  const Bytes grey(width * 8, 128);
  return test::encodeJpeg(grey.data(), width, 8, TJPF_GRAY, TJSAMP_GRAY);
}

Bytes firstHalf(const Bytes& bytes) {
  return Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2);
}

Bytes withFlippedByte(Bytes bytes) {
  bytes[bytes.size() / 2] ^= 0xff;
  return bytes;
}

// The zlib stream's own checksum (its last four bytes, at the end of the
// last IDAT) made wrong, and the chunk's CRC made right again for it.
Bytes withWrongAdler32(Bytes bytes) {
  const auto word = [&](std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  std::size_t lastData = 0;
  for (std::size_t at = 8; at + 12 <= bytes.size(); at += 12 + word(at))
    if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IDAT")) lastData = at;
  const std::uint32_t length = word(lastData);
  bytes[lastData + 8 + length - 1] ^= 0x01;
  const uLong crc = crc32(0, bytes.data() + lastData + 4, length + 4);
  for (int k = 0; k < 4; ++k)
    bytes[lastData + 8 + length + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
  return bytes;
}

// Every chunk's CRC guards the compressed bytes (a flipped byte is refused
// below), so the decoder leaves zlib's second checksum unchecked: the
// pixels are the same.
TEST(ImageDecodingTest, PngWithAWrongStreamChecksumButRightCrcsGivesItsPixels) {
  test::TempDir dir;
  const Bytes png = noisyPng();
  test::writeFile(dir.path() + "plain.png", png);
  test::writeFile(dir.path() + "adler.png", withWrongAdler32(png));
  const Decoded plain = decode(dir, "plain.png"), adler = decode(dir, "adler.png");
  EXPECT_EQ(adler.errors, "");
  ASSERT_EQ(plain.bitmap.getWidth(), 64);
  EXPECT_EQ(bytesOf(adler.bitmap), bytesOf(plain.bitmap));
}

TEST(ImageDecodingTest, UnreadableFilesGiveTheMessageAndAWhiteSquare) {
  struct FailureCase {
    const char* name;
    const char* contents;  // null: no file, "dir": a directory
    Bytes bytes;
  };
  const Bytes png = noisyPng();
  const Bytes pngHeaderOnly(png.begin(), png.begin() + 33);
  const std::vector<FailureCase> cases = {
      {"art/missing.png", nullptr, {}},
      {"empty.png", "", {}},
      {"notes.png", "", {'h', 'e', 'l', 'l', 'o'}},
      {"truncated.png", "", firstHalf(png)},
      {"headerOnly.png", "", pngHeaderOnly},
      {"corrupt.png", "", withFlippedByte(png)},
      {"truncated.jpg", "", firstHalf(noisyJpeg())},
      {"folder.png", "dir", {}},
      {"tooWide.png", "", tooWidePng()},
      {"tooWide.jpg", "", tooWideJpeg()},
  };
  test::TempDir dir;
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.contents && std::string(c.contents) == "dir") {
      std::filesystem::create_directories(dir.path() + c.name);
    } else if (c.contents) {
      test::writeFile(dir.path() + c.name, c.bytes);
    }
    const Decoded decoded = decode(dir, c.name);
    EXPECT_EQ(decoded.errors,
              std::string("Image source failed for ") + c.name + ": tried " + dir.path() + c.name +
                  "\n");
    EXPECT_EQ(decoded.bitmap.getWidth(), 64);
    EXPECT_EQ(decoded.bitmap.getHeight(), 64);
    EXPECT_EQ(decoded.bitmap.getBitsPerPixel(), 32);
    EXPECT_EQ(bytesOf(decoded.bitmap), Bytes(64 * 64 * 4, 255));
  }
}

// A zero-filled picture the size of the largest texture: a few kilobytes of
// PNG that decode to a gigabyte.
Bytes hugeBlankPng() {
  constexpr int side = Bitmap::maxDecodedSide;
  return test::encodePng({.width = side,
                          .height = side,
                          .colorType = PNG_COLOR_TYPE_GRAY,
                          .bitDepth = 1,
                          .rows = Bytes(side / 8 * side)});
}

// A progressive JPEG of 16 x 16 pixels whose header claims side x side: its
// scans run out after a corner.
Bytes progressiveJpegClaiming(int side) {
  Bytes pixels(16 * 16 * 3);
  std::srand(3);
  for (auto& byte : pixels) byte = static_cast<std::uint8_t>(std::rand());
  Bytes jpeg = test::encodeJpeg(pixels.data(), 16, 16, TJPF_RGB, TJSAMP_444, TJFLAG_PROGRESSIVE);
  for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc2) {  // start of a progressive frame
      jpeg[i + 5] = jpeg[i + 7] = static_cast<std::uint8_t>(side >> 8);
      jpeg[i + 6] = jpeg[i + 8] = static_cast<std::uint8_t>(side);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no progressive frame header";
  return jpeg;
}

// A well-formed progressive grey JPEG of side x side pixels in a single
// scan of DC coefficients, one bit per 8 x 8 block (all of them 0): the
// densest a JPEG can claim memory, 128 bytes of coefficients per bit.
Bytes dcOnlyProgressiveJpeg(int side) {
  const auto hi = static_cast<std::uint8_t>(side >> 8);
  const auto lo = static_cast<std::uint8_t>(side);
  Bytes jpeg = {0xff, 0xd8, 0xff, 0xdb, 0x00, 0x43, 0x00};
  jpeg.insert(jpeg.end(), 64, 1);                                             // quantisation
  jpeg.insert(jpeg.end(), {0xff, 0xc2, 0x00, 0x0b, 8, hi, lo, hi, lo, 1, 1, 0x11, 0});  // frame
  jpeg.insert(jpeg.end(), {0xff, 0xc4, 0x00, 0x14, 0x00, 1});  // DC table: one code, "0"
  jpeg.insert(jpeg.end(), 15, 0);
  jpeg.push_back(0);                                                         // for category 0
  jpeg.insert(jpeg.end(), {0xff, 0xda, 0x00, 0x08, 1, 1, 0x00, 0, 0, 0});  // the DC scan
  jpeg.insert(jpeg.end(), static_cast<std::size_t>(side / 8) * (side / 8) / 8, 0);
  jpeg.insert(jpeg.end(), {0xff, 0xd9});
  return jpeg;
}

// Decodes name in a child process whose address space is capped (when
// capBytes is not 0); the child exits with 0 when the bank gave its white
// square (and its message) without taking more than 512 MB.
void decodeToWhiteSquareInChild(const test::TempDir& dir, const std::string& name,
                                std::size_t capBytes) {
  EXPECT_EXIT(
      {
        if (capBytes) test::capAddressSpace(capBytes);
        MacFileSystemBank bank;
        bank.basePath = dir.path();
        Bitmap bitmap;
        bank.initBitmapWithPath(&bitmap, name.c_str());
        const bool white = bytesOf(bitmap) == Bytes(64 * 64 * 4, 255);
        std::exit(white && test::peakResidentBytes() < (std::size_t{512} << 20) ? 0 : 2);
      },
      testing::ExitedWithCode(0), "^Image source failed for " + name + ": tried .*" + name + "\n$");
}

// AddressSanitizer ends the process itself on a failed allocation, so the
// sanitizer build leaves this test out.
#if !defined(__SANITIZE_ADDRESS__)
TEST(ImageDecodingTest, PictureThatCannotBeAllocatedGivesTheWhiteSquare) {
  test::TempDir dir;
  test::writeFile(dir.path() + "blank.png", hugeBlankPng());
  decodeToWhiteSquareInChild(dir, "blank.png", std::size_t{512} << 20);
}
#endif

// Refused before the decoder takes gigabytes and seconds: from its header
// when it is well formed, at the first damage when it is not.
TEST(ImageDecodingTest, SmallProgressiveJpegClaimingAHugePictureIsRefused) {
  test::TempDir dir;
  test::writeFile(dir.path() + "dcOnly.jpg", dcOnlyProgressiveJpeg(Bitmap::maxDecodedSide));
  decodeToWhiteSquareInChild(dir, "dcOnly.jpg", 0);
  test::writeFile(dir.path() + "runsOut.jpg", progressiveJpegClaiming(Bitmap::maxDecodedSide));
  decodeToWhiteSquareInChild(dir, "runsOut.jpg", 0);

  // Honest progressive JPEGs still decode, also a plain one at the same density.
  test::writeFile(dir.path() + "small.jpg", progressiveJpegClaiming(16));
  test::writeFile(dir.path() + "plain.jpg", dcOnlyProgressiveJpeg(64));
  for (const char* name : {"small.jpg", "plain.jpg"}) {
    const Decoded decoded = decode(dir, name);
    EXPECT_EQ(decoded.errors, "") << name;
    EXPECT_EQ(decoded.bitmap.getWidth(), std::string(name) == "small.jpg" ? 16 : 64) << name;
  }
}

}  // namespace
}  // namespace qel
