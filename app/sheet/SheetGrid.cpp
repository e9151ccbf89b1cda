/*
 * Converts between cells and pixels in integer arithmetic. Both directions rest on the same
 * truncated grid lines: cellRect spans the pixels between two of them, and cellAt inverts the
 * formula, so a point is given the cell whose rectangle holds it.
 */
#include "sheet/SheetGrid.h"

#include <algorithm>
#include <cmath>

#include "sheet/Model.h"

namespace {

// The last cell whose line lies at or before pixel `p`.
std::int64_t cellIndex(std::int64_t p, std::int64_t extent, std::int64_t count) {
  const std::int64_t n = ((p + 1) * count + extent - 1) / extent - 1;
  return std::clamp<std::int64_t>(n, 0, count - 1);
}

}  // namespace

std::int64_t SheetGrid::line(std::int64_t extent, std::int64_t count, std::int64_t n) {
  // Multiplying first spreads the remainder: 512 over 6 gives lines at 0, 85, 170, 256, and the
  // last falls exactly on 512.
  return extent * n / count;
}

QRect SheetGrid::cellRect(const Model& model, int row, int column) {
  const std::int64_t width = model.imageWidth.value;
  const std::int64_t height = model.imageHeight.value;
  const std::int64_t rows = model.numberOfRows.value;
  const std::int64_t columns = model.numberOfColumns.value;
  const auto x = [&](int n) { return static_cast<int>(line(width, columns, n)); };
  const auto y = [&](int n) { return static_cast<int>(line(height, rows, n)); };
  // QRect's corners are inclusive, hence the minus one: row 0 of that grid covers pixels 0 to 84.
  return QRect(QPoint(x(column), y(row)), QPoint(x(column + 1) - 1, y(row + 1) - 1));
}

std::optional<SheetGrid::Cell> SheetGrid::cellAt(const Model& model, QPointF p) {
  const std::int64_t width = model.imageWidth.value;
  const std::int64_t height = model.imageHeight.value;
  const std::int64_t rows = model.numberOfRows.value;
  const std::int64_t columns = model.numberOfColumns.value;
  // Written as a negated range test so that a NaN coordinate is refused too; passing it also means
  // both extents are positive, so cellIndex cannot divide by zero.
  if (rows <= 0 || columns <= 0 || !(p.x() >= 0 && p.x() < width && p.y() >= 0 && p.y() < height))
    return std::nullopt;
  const auto x = static_cast<std::int64_t>(std::floor(p.x()));
  const auto y = static_cast<std::int64_t>(std::floor(p.y()));
  const std::int64_t row = cellIndex(y, height, rows);
  const std::int64_t column = cellIndex(x, width, columns);
  // With 6 rows from the bottom, visual row 5 holds text row 0. The index may lie past the end of
  // the text.
  const std::int64_t textRow = model.bottomUp.value ? rows - 1 - row : row;
  return Cell{static_cast<int>(row), static_cast<int>(column), textRow * columns + column};
}
