// Measuring the metrics from the sheet's pixels.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "qel/core/Stop.h"
#include "qel/image/Bitmap.h"
#include "qel/sprites/Font.h"

namespace qel {

namespace {

// A pixel column is ink when its alpha adds up to more than one opaque pixel.
constexpr std::uint32_t inkThreshold = 255;

// trunc(n * cell), kept within limit.
int cellEdge(int n, double cell, int limit) {
  return static_cast<int>(std::min(std::trunc(n * cell), static_cast<double>(limit)));
}

}  // namespace

void Font::generateWidths(const Bitmap& sheet) {
  if (sheet.getBitsPerPixel() != 32) {
    std::printf("Attempt to generate widths, not from 32 bit data.");
    return;
  }
  const int rows = numberOfRows, columns = numberOfColumns;
  if (rows < 1 || columns < 1) {
    warn(
        "Attempt to generate widths with numberOfRows = %d, numberOfColumns = %d: nothing "
        "measured.\n",
        rows, columns);
    return;
  }
  const int W = sheet.getWidth(), H = sheet.getHeight();
  // Cells smaller than a pixel hold no glyph, and a grid of them can have
  // more entries than memory holds.
  if (rows > H || columns > W) {
    warn(
        "Attempt to generate widths with numberOfRows = %d, numberOfColumns = %d on a sheet of "
        "%d x %d pixels: cells smaller than a pixel, nothing measured.\n",
        rows, columns, W, H);
    return;
  }
  widths.clear();
  lefts.clear();
  if (rows == 1 && columns == 1)
    std::printf("Attempt to generate widths with numberOfRows = numberOfColumns = 1.\n");

  const double cellW = static_cast<double>(W) / columns;
  const double cellH = static_cast<double>(H) / rows;
  // The alpha sums of every pixel column of one cell row, added a whole
  // bitmap row at a time so that memory is read in order.
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(W));
  widths.reserve(static_cast<std::size_t>(rows) * columns);
  lefts.reserve(static_cast<std::size_t>(rows) * columns);
  for (int glyphRow = 0; glyphRow < rows; ++glyphRow) {
    // Entries go by glyph number, so that they belong to the glyphs of a
    // top-down sheet too.
    const int r = flipRows ? rows - 1 - glyphRow : glyphRow;
    const int y0 = cellEdge(r, cellH, H), y1 = cellEdge(r + 1, cellH, H);
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = y0; y < y1; ++y) {
      const unsigned char* row = sheet.getPixels() + static_cast<std::size_t>(y) * W * 4;
      for (int x = 0; x < W; ++x) sums[static_cast<std::size_t>(x)] += row[x * 4 + 3];
    }
    for (int c = 0; c < columns; ++c) {
      const int x0 = cellEdge(c, cellW, W), x1 = cellEdge(c + 1, cellW, W);
      int left = -1, right = -1;
      for (int x = x0; x < x1; ++x) {
        if (sums[static_cast<std::size_t>(x)] > inkThreshold) {
          if (left < 0) left = x - x0;
          right = x - x0;
        }
      }
      if (left < 0) {
        widths.push_back(0.5 * cellW);
        lefts.push_back(0);
      } else {
        widths.push_back(right - left);
        lefts.push_back(left);
      }
    }
  }
  spacing = 3;
}

}  // namespace qel
