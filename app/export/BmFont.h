#pragma once

#include <QByteArray>
#include <QString>

class Model;
namespace qel {
class Bitmap;
}

// The BMFont text description of a sheet, the format most 2D engines and
// frameworks read: "info" (the face the glyphs are drawn in, the size in
// pixels), "common" (line height and base from the font's metrics, the
// sheet's size, one page), the page naming the PNG, one "char" per distinct
// character drawn on the sheet and "kerning" pairs.
//
// A char's id is its Unicode code point (characters beyond the Basic
// Multilingual Plane included: the text is walked by code points, and such
// a character belongs to the cell of its first UTF-16 unit; the sheet draws
// one unit per cell, so what that cell shows is a stand-in, which
// SheetExport::notes points out). x, y, width and height are the rectangle of its ink (pixels
// with any alpha) within its grid cell, in sheet pixels from the top left; a
// cell without ink gives width and height 0 at the cell's corner. xoffset
// and yoffset go from the glyph's drawing origin (the top-left corner of its
// line box) to that rectangle, xadvance is the font's advance. A character
// that appears again later in the text is described once, from its first
// cell.
//
// Kerning pairs come from the font's kerning tables (QRawFont's kerned
// advances) for every ordered pair of the first kKerningCharacters distinct
// characters, so that a long text costs a bounded time; amounts that round
// to 0 pixels are left out, and so is the "kernings" line when none is left.
class BmFont {
 public:
  static constexpr int kKerningCharacters = 512;

  // The description of the sheet of `model` whose pixels are `sheet` (as
  // SheetFont::sheetPixels gives them), its page file named `page`.
  static QByteArray text(const Model& model, const qel::Bitmap& sheet, const QString& page);

  // Why the sheet cannot be described (no cells, a font size below 1, an
  // empty text, or a page name with a double quote, which the format cannot
  // quote), or empty when it can.
  static QString problem(const Model& model, const QString& page);
};
