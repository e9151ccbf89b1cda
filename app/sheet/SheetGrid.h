#pragma once

#include <QPointF>
#include <QRect>
#include <cstdint>
#include <optional>

class Model;

// The grid of a sheet: where its lines lie and which cell, and so which
// character of the text, a point of the sheet falls in.
class SheetGrid {
 public:
  struct Cell {
    int row;     // visual row, from the top
    int column;  // from the left
    // The character laid out in the cell: its index in the text, counted
    // in code points (rows count from the bottom when bottomUp).
    std::int64_t index;
  };

  // Line n of an extent split into count cells: (extent * n) / count in
  // integer arithmetic, truncated. count must be positive.
  static std::int64_t line(std::int64_t extent, std::int64_t count, std::int64_t n);

  // The pixels of the cell in visual row `row` (from the top) and column
  // `column`, between its grid lines: the right and bottom lines belong to
  // the next cell. The grid must have rows and columns.
  static QRect cellRect(const Model& model, int row, int column);

  // The cell under the point p in sheet units; none outside the sheet or
  // for a grid without rows or columns.
  static std::optional<Cell> cellAt(const Model& model, QPointF p);
};
