#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <vector>

#include "sheet/HarfBuzzFont.h"
#include "qel/sprites/Font.h"

// The typeface's own horizontal layout at the size the sheet draws it, as
// a typesetting library (HarfBuzz) lays text out: each character's advance
// and the kerning pairs among the sheet's characters, from the face's GPOS
// table or its legacy kern table alike.
class TypefaceMetrics {
 public:
  // Kerning is looked for among this many characters at most, so that a
  // long text costs a bounded time.
  static constexpr int kKerningCharacters = 512;

  // The layout of `face` (see SheetPainter::face), with `font`, the font
  // the sheet is drawn in, for the characters the face lacks.
  TypefaceMetrics(const QFont& font, const QRawFont& face);

  // The advance of c in pixels: the face's own, unhinted; for a character
  // the face lacks, that of the font Qt draws it in instead (HarfBuzz's for
  // a colour glyph, drawn at HarfBuzz's size: see ColorGlyph).
  double advance(char32_t c) const;

  // The pairs of the first kKerningCharacters of `characters` (each of
  // which should appear once) that the face kerns by half a pixel or more,
  // in pixels, ordered by first and then second character as given.
  // Characters the face lacks kern with nothing.
  std::vector<qel::Font::Kerning> kernings(const QList<char32_t>& characters) const;

 private:
  QFont font_;
  QFontMetricsF metrics_;
  HarfBuzzFont harfBuzz_;
};
