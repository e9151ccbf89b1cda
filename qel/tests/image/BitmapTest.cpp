/*
 * Checks a bitmap's in-memory pixel operations: filling from a buffer, copying, flipping rows and
 * swapping colour bytes. Each test fills a small bitmap with known bytes, runs one operation and
 * compares the whole block through a vector, so a stray write to a neighbouring byte also shows.
 * The last test expects the process to stop.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qel/image/Bitmap.h"

namespace qel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A null block gives an empty vector, so the pointer arithmetic never starts from null.
Bytes bytesOf(const Bitmap& bitmap) {
  const auto* p = bitmap.getPixels();
  return p ? Bytes(p, p + bitmap.getByteCount()) : Bytes();
}

// Three rows of one 32-bit pixel each: 0..3, 4..7, 8..11.
Bitmap threeRows() {
  Bytes data(12);
  for (int i = 0; i < 12; ++i) data[i] = static_cast<std::uint8_t>(i);
  Bitmap bitmap;
  bitmap.initWithData(data.data(), 1, 3, 32);
  return bitmap;
}

TEST(BitmapTest, StartsEmptyAtThirtyTwoBits) {
  Bitmap bitmap;
  EXPECT_EQ(bitmap.getWidth(), 0);
  EXPECT_EQ(bitmap.getHeight(), 0);
  EXPECT_EQ(bitmap.getBitsPerPixel(), 32);
  EXPECT_EQ(bitmap.getPixels(), nullptr);
}

TEST(BitmapTest, InitWithDataCopiesExactlyTheImageBytes) {
  // The image needs 3 * 2 * 4 = 24 bytes; the other 6 must not be copied.
  Bytes source(30);
  for (int i = 0; i < 30; ++i) source[i] = static_cast<std::uint8_t>(100 + i);
  Bitmap bitmap;
  bitmap.initWithData(source.data(), 3, 2, 32);
  EXPECT_EQ(bitmap.getByteCount(), 24u);
  EXPECT_EQ(bytesOf(bitmap), Bytes(source.begin(), source.begin() + 24));
  EXPECT_NE(bitmap.getPixels(), source.data());
  EXPECT_EQ(bitmap.getWidth(), 3);
  EXPECT_EQ(bitmap.getHeight(), 2);
}

TEST(BitmapTest, CopiesOwnTheirBlockAndSelfAssignmentKeepsTheImage) {
  Bitmap original = threeRows();
  Bitmap copy(original);
  Bitmap assigned;
  assigned = original;
  // If a copy shared the block, its first byte would now read 99 instead of 0.
  original.getPixels()[0] = 99;
  for (const Bitmap* other : {&copy, &assigned}) {
    EXPECT_EQ(other->getPixels()[0], 0);
    EXPECT_EQ(other->getHeight(), 3);
  }

  // Source and target are one object here; freeing the block before reading it would lose the
  // rows.
  const Bitmap& alias = copy;
  copy = alias;
  EXPECT_EQ(bytesOf(copy), bytesOf(threeRows()));
}

TEST(BitmapTest, FlipSwapsOuterRowsAndKeepsTheMiddle) {
  Bitmap bitmap = threeRows();
  bitmap.flipVertically();
  EXPECT_EQ(bytesOf(bitmap), (Bytes{8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3}));

  const Bytes row = {1, 2, 3, 4, 5, 6, 7, 8};
  Bitmap single;
  single.initWithData(row.data(), 2, 1, 32);
  single.flipVertically();
  EXPECT_EQ(bytesOf(single), row);
}

TEST(BitmapTest, SwapRedAndBlueTouchesOnlyFirstAndThirdBytes) {
  const Bytes pixels = {10, 20, 30, 40, 1, 2, 3, 4};
  Bitmap rgba;
  rgba.initWithData(pixels.data(), 2, 1, 32);
  rgba.swapRedAndBlue();
  EXPECT_EQ(bytesOf(rgba), (Bytes{30, 20, 10, 40, 3, 2, 1, 4}));

  // At 24 bits the step is 3 bytes, so the second pixel starts at byte 3.
  const Bytes rgb = {10, 20, 30, 1, 2, 3};
  Bitmap threeBytes;
  threeBytes.initWithData(rgb.data(), 2, 1, 24);
  threeBytes.swapRedAndBlue();
  EXPECT_EQ(bytesOf(threeBytes), (Bytes{30, 20, 10, 3, 2, 1}));

  // Two-byte pixels have no third byte to swap with.
  const Bytes narrow = {1, 2, 3, 4};
  Bitmap sixteen;
  sixteen.initWithData(narrow.data(), 2, 1, 16);
  sixteen.swapRedAndBlue();
  EXPECT_EQ(bytesOf(sixteen), narrow);
}

TEST(BitmapDeathTest, NullSourceStops) {
  Bitmap bitmap;
  EXPECT_EXIT(bitmap.initWithData(nullptr, 2, 2, 32), testing::ExitedWithCode(1),
              "initWithData.*`source'");
}

}  // namespace
}  // namespace qel
