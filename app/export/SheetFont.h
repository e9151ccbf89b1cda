#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "qel/Bitmap.h"

class Model;
namespace qel {
class Font;
}

// The engine font over a model's sheet: the facts a qel::Font needs to draw
// the exported PNG as the editor drew it, measured the way a game measures
// them, plus the fonts made from those facts. Needs no OpenGL, except for
// texturedFont.
//
// How the facts are found:
// - columns, rows: the model's grid; flipRows: the sheet is top-down (the
//   model's bottomUp is false), so that glyph 0 is the first character of
//   the text in both orders; baseChar: the text's first byte (see problem()).
// - widths, lefts, spacing: the engine's own Font::generateWidths over
//   `sheet`, the pixels as the engine reads the exported PNG (sheetPixels).
// - lineHeight: the line spacing of the font the sheet is drawn in
//   (QFontMetricsF::lineSpacing: ascent + descent + leading), the distance
//   from one line's baseline to the next.
// - lineBottom: how far above the anchor a drawn line's box starts. The
//   engine anchors a glyph's cell at its lower-left corner, so the baseline
//   lies at the frame height (imageHeight / rows, in whole pixels as the
//   sprite cuts frames) less the baseline's depth in its cell (startY
//   within the cell of the first character, plus the ascent), and the line
//   box starts one descent below it: lineBottom = baseline - descent. The
//   top of Font::stringBounds (lineHeight + lineBottom) is then the top of
//   the line box, leading included.
class SheetFont {
 public:
  // Measures the font of `model` over `sheet` (32 bits, RGBA premultiplied,
  // bottom row first: what sheetPixels gives, or a bank's decoding of the
  // exported PNG). A model with problem() gives facts all the same, but a
  // game could not use them as they are.
  SheetFont(const Model& model, const qel::Bitmap& sheet);

  // The undecorated sheet of `model` as the engine reads it from the PNG
  // the export writes: drawn by SheetPainter and encoded as the export
  // encodes it, the pixels kept as the engine's PNG decoder reads them, so
  // that the measurements and the texture are exactly those a game gets. False, with `error` set,
  // when no such sheet exists (a size below 1, more than the engine decodes
  // on a side, or no memory).
  static bool sheetPixels(const Model& model, qel::Bitmap* sheet, QString* error);

  // Why the sheet of `model` shows no glyphs to describe (a grid without
  // cells, cells smaller than a pixel, a font size below 1, an empty text),
  // or empty when it shows some.
  static QString noGlyphs(const Model& model);
  // Why the sheet of `model` cannot be described as an engine font, or
  // empty when it can: noGlyphs, or a character the engine's fonts cannot
  // number (a code above 127, or one that is not baseChar + its place in
  // the text; spaces may fill any place, as the default text's last one
  // does). Characters beyond the grid are not drawn and not checked.
  static QString problem(const Model& model);

  // The described font, named `name`, its "file" set to `file`; it has no
  // texture (give it one with a bank's loadTexture, or use texturedFont).
  std::unique_ptr<qel::Font> font(const std::string& name, const std::string& file) const;
  // The described font with `sheet` uploaded as its texture, ready to draw
  // through currentRenderer. Needs a current OpenGL context, which must
  // still be current when the font is destroyed.
  std::unique_ptr<qel::Font> texturedFont(const qel::Bitmap& sheet) const;

  int columns = 0;
  int rows = 0;
  bool flipRows = false;
  char baseChar = ' ';
  double lineHeight = 0;
  double lineBottom = 0;
  double spacing = 0;
  // By glyph number, one per cell of the grid.
  std::vector<double> widths;
  std::vector<double> lefts;
};
