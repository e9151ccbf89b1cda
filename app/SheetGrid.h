#pragma once

#include <QPointF>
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
    // in UTF-16 code units (rows count from the bottom when bottomUp).
    std::int64_t index;
  };

  // Line n of an extent split into count cells: (extent * n) / count in
  // integer arithmetic, truncated. count must be positive.
  static std::int64_t line(std::int64_t extent, std::int64_t count, std::int64_t n);

  // The cell under the point p in sheet units; none outside the sheet or
  // for a grid without rows or columns.
  static std::optional<Cell> cellAt(const Model& model, QPointF p);
};
