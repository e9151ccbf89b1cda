#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class Model;
class SheetFont;

// The values of a sheet's BMFont description, found once and written by
// each form's writer (BmFontText, BmFontXml, BmFontBinary, BmFontJson), so
// that a reader of any form gets the same glyphs, rectangles, offsets,
// advances and kernings.
//
// A char's id is its Unicode code point, one per cell (an emoji included).
// x, y, width and height are the rectangle of its own ink (the pixels with
// any alpha when it is drawn alone, as SpillCheck draws it, with the reach
// of the sheet's field, outline and shadow: SpillCheck::drawn), clipped to
// the sheet, in sheet pixels from the top left: a glyph that spills out of
// its cell keeps all of its ink and none of a neighbour's. A glyph without
// ink gives width and height 0 at its cell's corner. xoffset and yoffset go
// from the glyph's drawing origin (the top-left corner of its line box,
// whose left is the pen, taken to the nearest pixel) to that rectangle. A
// character that appears again later in the text is described once, from
// its first cell.
//
// Advances and kerning amounts are the engine font's (SheetFont), exact:
// whole pixels already when the sheet asks for them. The forms that hold
// integers round each one on its own (whole()); the JSON form keeps them.
struct BmFontDescription {
  struct Info {
    QByteArray face;  // UTF-8, without double quotes or equals signs
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool smooth = true;  // drawn anti-aliased; also "aa"
    int outline = 0;     // the outline baked into a plain sheet, in whole pixels
  };
  struct Common {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
  };
  struct Char {
    char32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0;
    double xadvance = 0;
  };
  struct Kerning {
    char32_t first = 0, second = 0;
    double amount = 0;
  };

  // The description of the sheet of `model` whose layout is `layout` (the
  // SheetFont of the same model), its one page file named `page`, relative
  // to the description.
  static BmFontDescription of(const Model& model, const SheetFont& layout, const QString& page);

  // An amount as the integer forms hold it: to the nearest pixel, halves
  // away from zero (so -0.5 and 0.5 stay kerned alike).
  static int whole(double amount);

  // The kerning pairs as the integer forms hold them: each amount whole,
  // the pairs whose amount rounds to 0 left out.
  std::vector<Kerning> wholeKernings() const;

  Info info;
  Common common;
  QByteArray page;  // UTF-8
  std::vector<Char> chars;
  std::vector<Kerning> kernings;
  // A distance-field sheet's range in pixels (from fully outside to fully
  // inside), stated for the readers that draw such fields; 0 for a plain
  // sheet.
  int distanceRange = 0;
};
