// Which glyphs' cells, or which of the two triangles of a cell, can show
// nothing: those are left out where blending adds nothing for them.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "qel/sprites/Font.h"

namespace qel {

namespace {

// A linear sample at u (in texels) reads the texels whose centres lie
// within a texel of it; one texel more on each side keeps the rounding of
// the interpolated coordinate from reaching past that.
constexpr double kReach = 2;

long long wrapped(long long i, long long size) {
  return (i % size + size) % size;
}

}  // namespace

int Font::blankTriangles(int glyph) const {
  // A mipmap level reads texels far from the cell.
  if (mipmaps || bitsPerPixel != 32 || !getPixels() || width <= 0 || height <= 0 || glyph < 0)
    return 0;
  BlankLook& look = blankLook_;
  if (look.upload != getUpload() || look.columns != numberOfColumns || look.rows != numberOfRows ||
      look.flipRows != flipRows)
    look = BlankLook{getUpload(), numberOfColumns, numberOfRows, flipRows, {}};
  const auto index = static_cast<std::size_t>(glyph);
  if (index >= look.blank.size()) look.blank.resize(index + 1, -1);
  if (look.blank[index] >= 0) return look.blank[index];

  // The cell that the unit square's texture coordinates cover, in texels:
  // (x, y) of the square is (left + x * across, bottom + y * up).
  const Mat3 t = frameTexMatrix(glyph);
  const double left = t.m[6] * width, across = t.m[0] * width;
  const double bottom = t.m[7] * height, up = t.m[4] * height;
  // Whether a sample of either triangle can read the texel at (i, j), by
  // where the samples that reach it lie in the square: 0 1 2 is where
  // y <= x, 0 2 3 where y >= x.
  bool firstReached = false, secondReached = false;
  const auto reachedFrom = [&](long long i, long long j) {
    const double fromX = std::max((i + 0.5 - kReach - left) / across, 0.0);
    const double toX = std::min((i + 0.5 + kReach - left) / across, 1.0);
    const double fromY = std::max((j + 0.5 - kReach - bottom) / up, 0.0);
    const double toY = std::min((j + 0.5 + kReach - bottom) / up, 1.0);
    if (fromX > toX || fromY > toY) return;
    firstReached = firstReached || fromY <= toX;
    secondReached = secondReached || toY >= fromX;
  };
  // Across the sheet's edges as GL_REPEAT wraps them.
  const auto first = [](double from) { return static_cast<long long>(std::floor(from - kReach)); };
  const auto last = [](double to) { return static_cast<long long>(std::ceil(to + kReach)); };
  const unsigned char* pixels = getPixels();
  for (long long j = first(bottom); j <= last(bottom + up); ++j) {
    const unsigned char* line =
        pixels + static_cast<std::size_t>(wrapped(j, height)) * static_cast<std::size_t>(width) * 4;
    for (long long i = first(left); i <= last(left + across); ++i) {
      const unsigned char* texel = line + static_cast<std::size_t>(wrapped(i, width)) * 4;
      if (texel[0] | texel[1] | texel[2] | texel[3]) reachedFrom(i, j);
    }
    if (firstReached && secondReached) break;
  }
  const int blank = (firstReached ? 0 : 1) | (secondReached ? 0 : 2);
  look.blank[index] = static_cast<signed char>(blank);
  return blank;
}

}  // namespace qel
