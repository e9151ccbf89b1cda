#pragma once

#include <QByteArray>
#include <QString>

class Model;
class SheetFont;

// The BMFont text description of a sheet, the format most 2D engines and
// frameworks read: "info" (the face the glyphs are drawn in, the size in
// pixels), "common" (line height and base from the font's metrics, the
// sheet's size, one page), the page naming the PNG, one "char" per distinct
// character drawn on the sheet and "kerning" pairs.
//
// A char's id is its Unicode code point, one per cell (an emoji included).
// x, y, width and height are the rectangle of its own ink
// (the pixels with any alpha when it is drawn alone, as SpillCheck draws
// it), clipped to the sheet, in sheet pixels from the top left: a glyph that
// spills out of its cell keeps all of its ink and none of a neighbour's. A
// glyph without ink gives width and height 0 at its cell's corner. xoffset
// and yoffset go from the glyph's drawing origin (the top-left corner of its
// line box, whose left is the pen) to that rectangle, xadvance is the
// typeface's advance, the engine font's width rounded. A character
// that appears again later in the text is described once, from its first
// cell.
//
// Kerning pairs are the engine font's (SheetFont::kernings), rounded to
// whole pixels; the "kernings" line is left out when there are none.
//
// info's outline is the outline baked into a plain sheet, in whole pixels.
// A distance-field sheet ends with the line "distanceField fieldType=sdf
// distanceRange=N" that PixiJS reads, N being twice the spread: the
// distance over which alpha goes from 0 to 1. A char's rectangle holds the
// pixels of its field, outline and shadow too (SpillCheck::drawn).
class BmFont {
 public:
  // The description of the sheet of `model` whose layout is `layout` (the
  // SheetFont of the same model), its page file named `page`.
  static QByteArray text(const Model& model, const SheetFont& layout, const QString& page);

  // Why the sheet cannot be described (no cells, a font size below 1, an
  // empty text, or a page name with a double quote or a control character
  // such as a line feed, which the format cannot hold; the name is quoted,
  // so any other character is fine), or empty when it can.
  static QString problem(const Model& model, const QString& page);
};
