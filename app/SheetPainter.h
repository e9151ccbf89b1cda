#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <cstdint>

class Model;
class QPainter;

// The one drawing of a font sheet, shared by the live view, the export from
// the window and the headless export: one unit per sheet pixel, origin top
// left.
class SheetPainter {
 public:
  // Draws the sheet of `model` into `painter`, in sheet units (scale the
  // painter to zoom). Decorated adds the grey backdrop under the background
  // and the red grid, one device pixel wide, over the glyphs.
  static void paint(QPainter& painter, const Model& model, bool decorated);

  // The font the glyphs are drawn in: the model's font name at its size in
  // pixels. The system may substitute another family (see QFontInfo).
  static QFont font(const Model& model);

  // Where the glyph of the cell in visual row `row` (from the top) and
  // column `column` is drawn: the top-left corner of its line box, with the
  // baseline one ascent lower.
  static QPointF glyphOrigin(const Model& model, std::int64_t row, std::int64_t column);

  // The undecorated sheet as an image of imageWidth x imageHeight pixels.
  // A null image when no such image can be made (a size below 1 or too big
  // for memory).
  static QImage render(const Model& model);
};
