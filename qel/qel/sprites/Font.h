#pragma once

#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "qel/Color.h"
#include "qel/Mat4.h"
#include "qel/sprites/Polygon.h"
#include "qel/sprites/Sprite.h"

namespace qel {

class Bitmap;

// A sprite whose frames are the glyphs of consecutive characters: frame k
// shows the character baseChar + k (codes taken as signed bytes, so codes
// above 127 have no glyph). Its type is "Font". On top of the sprite it keeps
// per-glyph advances (`widths`) and ink offsets (`lefts`), both by glyph
// number, and line metrics; it draws and measures strings of several lines
// with left, "center" or "right" justification.
//
// A sheet exported by the editor becomes a font over its grid (columns, rows
// and baseChar the sheet's first character), with flipRows set when the
// sheet was exported top-down (the editor's default) and clear when it was
// exported bottom-up; generateWidths then measures the metrics from its
// pixels. Nothing is cached: every draw and measure reads the current fields.
//
// In order: read the description; give the font its sheet with a context
// current (a bank's loadTexture, or initBitmapWithPath and initWithBitmap
// when the bitmap is kept to measure); generateWidths from that bitmap when
// the widths are not described; then draw with currentRenderer set and its
// context current. Measuring (charWidth, stringBounds) needs no context.
class Font : public Sprite {
 public:
  // One column and one row, 128 widths of 32, no lefts.
  Font();

  // The sprite's entries, then "widths", "lefts", "lineHeight",
  // "lineBottom", "widthScale", "spacing" and "baseChar" (its first byte).
  void readEntry(const parse::Node& keyNode) override;
  // The sprite's lines, then 'lineHeight' and 'lineBottom', 'widthScale' and
  // 'spacing' when not 1 and 0, 'widths' and 'lefts' one grid row per line,
  // and 'baseChar' (escaped) when it is not a space.
  std::string bodyText(const std::string& indent) const override;
  ~Font() override;

  // (widths[glyph] + spacing) * widthScale. A character without a width
  // warns once per font and character and advances by 0.
  double charWidth(int ch) const;
  // widthScale * lefts[glyph]; 0 for a character without a left offset.
  double charLeft(int ch) const;
  // Whether the character has a width, and so a glyph that is drawn.
  bool hasGlyph(int ch) const;

  // Draws text (zero-terminated; lines end at line feeds and carriage
  // returns) through currentRenderer, which must be set: each line starts at
  // (x, y), ends there ("right") or is centred on it ("center"), each next
  // line lineHeight * scale lower; each glyph is placed so that its ink
  // starts at the pen, tinted by color and transformed by matrix.
  void drawString(const Mat4& matrix, const Color& color, const char* text,
                  const std::string& justification, double x, double y, double scale);
  // The rectangle that drawString at (0, 0) covers: from the lowest line's
  // anchor up to (lineHeight + lineBottom) * scale, always containing x = 0;
  // an outline (drawType 1) of four vertices, counter-clockwise from the
  // lower left. The caller owns it.
  std::unique_ptr<Polygon> stringBounds(const char* text, const std::string& justification,
                                        double scale) const;

  // Replaces widths and lefts by those measured from the alpha of sheet
  // (32 bits per pixel, bottom row first, of the font's grid) and sets the
  // spacing to 3. Entries are by glyph number: cell rows from the bottom, or
  // from the top with flipRows. A cell without ink gets half a cell's width.
  // A sheet of another depth, or a grid without frames, changes nothing.
  void generateWidths(const Bitmap& sheet);

  std::vector<double> widths;
  std::vector<double> lefts;
  double lineHeight = 32;
  double lineBottom = 16;
  double widthScale = 1;
  double spacing = 0;
  char baseChar = ' ';

 private:
  // ch - baseChar with both as signed bytes.
  int glyphNumber(int ch) const;
  // The advances of a line before scaling, warning for characters without a glyph.
  double lineWidth(const char* begin, const char* end) const;

  mutable std::bitset<256> warnedCharacters;
};

}  // namespace qel
