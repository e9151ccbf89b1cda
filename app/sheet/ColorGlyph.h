#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>

// A glyph of a colour bitmap font (CBDT or sbix tables, as emoji fonts
// have), drawn as HarfBuzz lays it out: its picture scaled by the font's
// em to the glyph's extents. Qt draws such glyphs about three quarters of
// that size and lower on the line, which would leave them smaller than the
// advance and the extents that the descriptions state. Safe to use from
// any thread.
class ColorGlyph {
 public:
  // The glyph Qt would draw for `character` (one code point) in `font` or
  // in the font it falls back to, when that comes from a colour bitmap;
  // none for an outline glyph, which Qt draws as the typeface lays it out.
  static std::optional<ColorGlyph> find(const QFont& font, const QString& character);

  QImage picture;
  // Where the picture goes, in pixels around the pen on the baseline (y
  // down).
  QRectF box;
  // The glyph's advance in pixels, as HarfBuzz gives it.
  double advance = 0;
};
