/*
 * Hands the pixels a font still holds to its own width measuring, as a 32-bit bitmap.
 */
#include "FontMeasure.h"

#include "qel/image/Bitmap.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/World.h"

void measureFont(qel::Font& font) {
  qel::Bitmap sheet;
  sheet.initWithData(font.getPixels(), font.width, font.height, 32);
  font.generateWidths(sheet);
}

void measureUndescribedFonts(qel::World& world) {
  for (qel::Sprite* sprite : world.sprites) {
    auto* font = dynamic_cast<qel::Font*>(sprite);
    // Either described metric alone is enough to leave a font unmeasured.
    if (font && font->getPixels() && !font->widthsDescribed() && !font->leftsDescribed())
      measureFont(*font);
  }
}
