#pragma once

#include <QRawFont>

struct hb_font_t;

// A HarfBuzz font of the face that Qt draws the sheet in, at the raw font's
// pixel size, so that HarfBuzz shapes with the very face the sheet shows.
// The face comes from the raw font's own tables; a face that Qt reads
// without them (a Type 1 file, such as the URW fonts that stand in for
// Helvetica) comes from the OpenType file of the same family and style that
// fontconfig knows, the same design with its kerning in tables. Positions
// are in 1/kUnitsPerPixel of a pixel. Not copyable.
class HarfBuzzFont {
 public:
  // A power of two whose fractions the description writes exactly (nine
  // decimals).
  static constexpr int kUnitsPerPixel = 512;

  explicit HarfBuzzFont(const QRawFont& raw);
  ~HarfBuzzFont();
  HarfBuzzFont(const HarfBuzzFont&) = delete;
  HarfBuzzFont& operator=(const HarfBuzzFont&) = delete;

  // Null when there is no such face; otherwise owned by this object.
  hb_font_t* font() const { return font_; }

 private:
  // The tables are read from it while HarfBuzz shapes, so it lives as long.
  QRawFont raw_;
  hb_font_t* font_ = nullptr;
};
