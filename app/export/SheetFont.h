#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "qel/image/Bitmap.h"
#include "qel/sprites/Font.h"
#include "sheet/SheetPainter.h"

class Model;

// The engine font over a model's sheet: the facts a qel::Font needs to draw
// the exported PNG as a typesetting library lays the typeface out, plus the
// fonts made from those facts. Needs no OpenGL, except for texturedFont.
//
// How the facts are found:
// - columns, rows: the model's grid; flipRows: the sheet is top-down (the
//   model's bottomUp is false), so that glyph 0 is the first character of
//   the text in both orders.
// - characters: the text's code points on the grid, one per cell, glyph k
//   being the k-th; left empty (the engine's baseChar rule) when they are
//   consecutive codes up to 127 from the first one, baseChar (spaces may
//   then fill any place, as the default text's last one does).
// - widths: each glyph's advance in the typeface at the sheet's size,
//   unhinted (a space gets its real width); spacing is 0.
// - lefts: where the editor drew each glyph's pen origin within its cell,
//   in pixels from the cell's left edge in the texture.
// - kernings: the typeface's pairs among the characters (TypefaceMetrics).
// - in whole pixels (wholePixels()), the line height and each width, left
//   and kerning amount
//   is rounded on its own, as the BMFont forms hold them
//   (BmFontDescription::whole), and pairs that round to 0 are left out, so
//   that the engine and every BMFont reader put each glyph on the same
//   pixel.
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
//
// A distance-field sheet (GlyphEffects::isField) adds what the engine needs
// to draw it: distanceField, the spread, and the outline and shadow the
// engine draws from the field (outlineWidth with outlineColor, shadowOffset
// with shadowBlur when not 0 and shadowColor), each only when set. A plain
// sheet has its effects in its pixels and describes none.
class SheetFont {
 public:
  // The facts of the sheet of `model`. A model with noGlyphs() gives facts
  // all the same, but they describe no glyph a game could draw; its font
  // size must not be above kLargestFontSize.
  explicit SheetFont(const Model& model);

  // The undecorated sheet of `model` as the engine reads it from the PNG
  // the export writes: drawn by SheetPainter and encoded as the export
  // encodes it, the pixels kept as the engine's PNG decoder reads them, so
  // that the texture is exactly the one a game gets. False, with `error`
  // set, when no such sheet exists (a size below 1, more than the engine
  // decodes on a side, or no memory).
  static bool sheetPixels(const Model& model, qel::Bitmap* sheet, QString* error);

  // Why the sheet of `model` shows no glyphs to describe (an image without
  // pixels, a grid without cells, cells smaller than a pixel, a font size below 1 or above
  // kLargestFontSize, an empty text), or empty when it shows some.
  static QString noGlyphs(const Model& model);

  // Whether the descriptions of `model` state whole-pixel advances and
  // kerning: when it asks for them ("wholePixels"), and always for a sheet
  // drawn without anti-aliasing, whose two alpha levels only stay crisp on
  // whole pixels.
  static bool wholePixels(const Model& model);

  static constexpr int kLargestFontSize = SheetPainter::kLargestFontSize;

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
  std::string characters;  // UTF-8; empty for the baseChar rule
  double lineHeight = 0;
  double lineBottom = 0;
  // By glyph number, one per character on the grid.
  std::vector<double> widths;
  std::vector<double> lefts;
  std::vector<qel::Font::Kerning> kernings;
  // The spread of a field sheet, 0 for a plain one, and the effects the
  // engine draws from the field; none on a plain sheet.
  double distanceField = 0;
  qel::EffectKeys effects;
};
