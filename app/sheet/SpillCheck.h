#pragma once

#include <QChar>
#include <QList>
#include <QRect>
#include <QString>

#include "sheet/GlyphInkCache.h"
#include "sheet/SheetPainter.h"

class Model;
class QFont;

// Finds the glyphs whose ink crosses the edges of their cell: a game that
// cuts the sheet at its grid would cut them off, or show part of them in
// the neighbouring glyph. Each glyph is drawn alone, unclipped, exactly as
// the sheet draws it (in an opaque colour, whatever the text colour), and
// the pixels it touches are compared with its cell's pixels (SheetGrid::
// cellRect). Ink on the cell's last pixel is inside; ink one pixel beyond
// spills. A distance field, an outline and a shadow count as ink (see
// GlyphEffects::reach): a field needs its spread of room in the cell.
class SpillCheck {
 public:
  enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

  struct Spill {
    int row;     // visual row, from the top
    int column;  // from the left
    QString character;  // one code point
    int edges;  // the Edge flags crossed
    bool operator==(const Spill&) const = default;
  };

  // The spilling cells of the sheet, in text order; none for a sheet
  // without cells or glyphs. With a cache, glyphs found in it are not drawn
  // again and those drawn are kept in it: a check after a nudge draws
  // nothing. The result is the same with or without.
  static QList<Spill> check(const Model& model, GlyphInkCache* cache = nullptr);

  // The pixels within `within` that `glyph` inks, drawn alone in `font` at
  // its place in the sheet; an empty rectangle when it inks none there. The
  // work is bounded by the size of `within` whatever the font's size.
  static QRect ink(const QFont& font, const SheetPainter::Glyph& glyph, const QRect& within);

  // The pixels within `within` that `glyph` leaves on the sheet of `model`:
  // its ink, and around it the reach of the sheet's field, outline and
  // shadow (GlyphEffects::reach). Empty when it inks none.
  static QRect drawn(const Model& model, const QFont& font, const SheetPainter::Glyph& glyph,
                     const QRect& within);

  // One spill for people: "W" row 3, column 7: right, bottom (rows and
  // columns counted from 1, as the status bar counts them).
  static QString describe(const Spill& spill);
  // A status line: how many glyphs spill and the first `shown` of them.
  static QString summary(const QList<Spill>& spills, int shown);
};
