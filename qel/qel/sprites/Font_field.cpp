// What a distance-field font tells the renderer.
#include <cstddef>

#include "qel/core/Stop.h"
#include "qel/sprites/Font.h"

namespace qel {

const Font::SheetLook& Font::lookAtSheet() const {
  SheetLook& look = sheetLook_;
  if (look.pixels == getPixels() && look.width == width && look.height == height) return look;
  look = SheetLook{getPixels(), width, height};
  if (!look.pixels || bitsPerPixel == 24) return look;
  // The most opaque texel gives the ink colour: there it has the most bits.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::size_t best = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char alpha = look.pixels[4 * i + 3];
    if (alpha < 255) look.hasAlpha = true;
    if (alpha > look.pixels[4 * best + 3]) best = i;
  }
  const unsigned char* texel = look.pixels + 4 * best;
  if (texel[3] > 0) {
    const double alpha = texel[3];
    look.ink = Color(texel[0] / alpha, texel[1] / alpha, texel[2] / alpha, 1);
  }
  return look;
}

FieldStyle Font::fieldStyle(const EffectKeys* overrides) const {
  FieldStyle style;
  effects.applyTo(style);
  if (overrides) overrides->applyTo(style);
  if (distanceField <= 0) return style;
  const SheetLook& look = lookAtSheet();
  // A sheet never uploaded draws the plain colour either way.
  if (look.pixels && !look.hasAlpha) {
    if (!warnedOpaqueField_)
      warn("Font '%s' has a distance field (distanceField %g) but its sheet '%s' has no "
           "alpha: every pixel is opaque, so the field is lost and the font is drawn as a "
           "plain font. Export the sheet with a transparent background.\n",
           name.c_str(), distanceField, file.get().c_str());
    warnedOpaqueField_ = true;
    return style;
  }
  style.spread = distanceField;
  style.ink = look.ink;
  return style;
}

}  // namespace qel
