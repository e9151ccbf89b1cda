// Which glyphs' cells can show nothing: those are left out where blending
// adds nothing for them.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "qel/sprites/Font.h"

namespace qel {

namespace {

// The texels [first, last] along one side that a linear sample anywhere in
// [from, to) (in texels) can read: those whose centres lie within a texel of
// it, and one more on each side so that the rounding of the interpolated
// coordinate cannot reach past them.
void reach(double from, double to, long long* first, long long* last) {
  *first = static_cast<long long>(std::floor(std::min(from, to))) - 2;
  *last = static_cast<long long>(std::ceil(std::max(from, to))) + 1;
}

long long wrapped(long long i, long long size) {
  return (i % size + size) % size;
}

}  // namespace

bool Font::glyphBlank(int glyph) const {
  // A mipmap level reads texels far from the cell.
  if (mipmaps || bitsPerPixel != 32 || !getPixels() || width <= 0 || height <= 0 || glyph < 0)
    return false;
  BlankLook& look = blankLook_;
  if (look.upload != getUpload() || look.columns != numberOfColumns || look.rows != numberOfRows ||
      look.flipRows != flipRows)
    look = BlankLook{getUpload(), numberOfColumns, numberOfRows, flipRows, {}};
  const auto index = static_cast<std::size_t>(glyph);
  if (index >= look.blank.size()) look.blank.resize(index + 1, -1);
  if (look.blank[index] >= 0) return look.blank[index] != 0;

  // The cell that the unit square's texture coordinates cover, in texels,
  // across the sheet's edges as GL_REPEAT wraps them.
  const Mat3 t = frameTexMatrix(glyph);
  long long x0, x1, y0, y1;
  reach(t.m[6] * width, (t.m[6] + t.m[0]) * width, &x0, &x1);
  reach(t.m[7] * height, (t.m[7] + t.m[4]) * height, &y0, &y1);
  x1 = std::min(x1, x0 + width - 1);
  y1 = std::min(y1, y0 + height - 1);
  const unsigned char* pixels = getPixels();
  bool blank = true;
  for (long long y = y0; y <= y1 && blank; ++y) {
    const unsigned char* line =
        pixels + static_cast<std::size_t>(wrapped(y, height)) * static_cast<std::size_t>(width) * 4;
    for (long long x = x0; x <= x1 && blank; ++x) {
      const unsigned char* texel = line + static_cast<std::size_t>(wrapped(x, width)) * 4;
      blank = (texel[0] | texel[1] | texel[2] | texel[3]) == 0;
    }
  }
  look.blank[index] = blank ? 1 : 0;
  return blank;
}

}  // namespace qel
