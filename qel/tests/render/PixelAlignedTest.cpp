// Which squares land their texels one to one on whole pixels.
#include "qel/sprites/PixelAligned.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"

namespace qel {
namespace {

// A 64 x 64 sheet of 8 x 8 frames; frame (column, row) from the bottom left.
Mat3 frame(double column, double row) {
  return {1.0 / 8, 0, 0, 0, 1.0 / 8, 0, column / 8, row / 8, 1};
}

bool aligned(const Mat4& matrix, const Mat3& tex, const int (&viewport)[4] = {0, 0, 256, 256}) {
  const Mat4 clip = ortho(0, 256, 0, 256, -1, 1) * matrix;
  float c[16], t[9];
  std::copy(std::begin(clip.m), std::end(clip.m), c);
  std::copy(std::begin(tex.m), std::end(tex.m), t);
  return pixelAligned(c, t, 64, 64, viewport);
}

TEST(PixelAlignedTest, OnlyUnturnedUnscaledSquaresOnWholePixelsOfTheirTexels) {
  const Mat4 sprite = translation({16, 24, 0}) * scaling({8, 8, 1});
  const Mat3 perspective = {1.0 / 8, 0, 0.01, 0, 1.0 / 8, 0, 0, 0, 1};
  // clang-format off
  const struct { const char* what; Mat4 matrix; Mat3 tex; bool expected; } cases[] = {
      {"whole pixels",          sprite,                                                 frame(3, 2), true},
      {"moved by whole pixels", translation({-7, 100, 0}) * sprite,                     frame(0, 7), true},
      {"mirrored",              translation({40, 24, 0}) * scaling({-8, 8, 1}),          frame(3, 2), true},
      {"upside down",           translation({40, 24, 0}) * scaling({8, -8, 1}),          frame(3, 2), true},
      {"half a pixel off",      translation({0.5, 0, 0}) * sprite,                      frame(3, 2), false},
      {"a hundredth off",       translation({0, 0.01, 0}) * sprite,                     frame(3, 2), false},
      {"magnified",             translation({16, 24, 0}) * scaling({16, 16, 1}),        frame(3, 2), false},
      {"stretched one way",     translation({16, 24, 0}) * scaling({8, 9, 1}),          frame(3, 2), false},
      {"turned a quarter",      translation({16, 24, 0}) * rotationZ(1.5707963267948966) * scaling({8, 8, 1}), frame(3, 2), false},
      {"frame between texels",  sprite,                                                 frame(3.05, 2), false},
      {"frame past the sheet",  sprite,                                                 frame(8, 2), false},
      {"perspective texels",    sprite,                                                 perspective, false},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(aligned(c.matrix, c.tex), c.expected) << c.what;
}

TEST(PixelAlignedTest, TheViewportDecidesWherePixelsAre) {
  const Mat4 sprite = translation({16, 24, 0}) * scaling({8, 8, 1});
  // Twice the projection's size: every unit is two pixels.
  EXPECT_FALSE(aligned(sprite, frame(3, 2), {0, 0, 512, 512}));
  // A viewport moved by whole pixels keeps them whole.
  EXPECT_TRUE(aligned(sprite, frame(3, 2), {3, 5, 256, 256}));
  // A pixel narrower than the projection shrinks every square.
  EXPECT_FALSE(aligned(sprite, frame(3, 2), {0, 0, 255, 256}));
}

}  // namespace
}  // namespace qel
