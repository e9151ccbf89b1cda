#pragma once

#include <QChar>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRawFont>
#include <cstdint>
#include <functional>

class Model;
class QPainter;

// The one drawing of a font sheet, shared by the live view, the export from
// the window and the headless export: one unit per sheet pixel, origin top
// left.
class SheetPainter {
 public:
  // One character of the text in its cell, where the sheet draws it.
  struct Glyph {
    int row;     // visual row, from the top
    int column;  // from the left
    QString character;  // one code point
    QPointF baseline;  // where its baseline starts, in sheet units
  };

  // Draws the sheet of `model` into `painter`, in sheet units (scale the
  // painter to zoom). Decorated adds the grey backdrop under the background
  // and the red grid, one device pixel wide, over the glyphs.
  static void paint(QPainter& painter, const Model& model, bool decorated);
  // The red grid alone, as paint draws it when decorated.
  static void paintGrid(QPainter& painter, const Model& model);

  // The font the glyphs are drawn in: the family of the model's font file
  // when it loads (FontFile), else the model's font name, at its size in
  // pixels, smoothed unless the model's antialias is off. The system may
  // substitute another family (see QFontInfo).
  static QFont font(const Model& model);
  // The largest font size at which Qt draws a typeface's own glyphs: above
  // it, a stand-in without a face draws boxes, and asking it for the face's
  // tables or names crashes.
  static constexpr int kLargestFontSize = 65535;
  // The face whose layout and kerning the descriptions take, at the font's
  // pixel size: the font file's own when it loads, else the face Qt draws
  // font(model) with.
  static QRawFont face(const Model& model);

  // Where the glyph of the cell in visual row `row` (from the top) and
  // column `column` is drawn: the top-left corner of its line box, with the
  // baseline one ascent lower.
  static QPointF glyphOrigin(const Model& model, std::int64_t row, std::int64_t column);

  // Calls `visit` for every cell that holds a character of the text, in
  // text order (one code point per cell). Nothing for a grid without
  // rows or columns or a font size below 1.
  static void forEachGlyph(const Model& model, const std::function<void(const Glyph&)>& visit);
  // Draws one glyph with the painter's font and pen, which must be the
  // model's font (see font) and a pen of any colour.
  static void drawGlyph(QPainter& painter, const Glyph& glyph);

  // The undecorated sheet as an image of imageWidth x imageHeight pixels.
  // A null image when no such image can be made (a size below 1 or too big
  // for memory).
  static QImage render(const Model& model);
};
