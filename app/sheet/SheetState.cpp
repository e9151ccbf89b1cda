/*
 * Sets and recognises glyph distances that divide the image evenly among the grid's cells, and
 * compares two states value by value. A zero count is not checked for: the infinite or NaN
 * distance it gives fails the default-spacing test yet equals itself in the comparison.
 */
#include "sheet/SheetState.h"

#include <cmath>

namespace {

// The tolerance absorbs rounding: for 800 pixels over 3 columns, 266.666667 is about 0.0000003 off
// and still counts as default.
bool isDefault(double delta, int extent, int count) {
  return std::abs(delta - static_cast<double>(extent) / count) < 0.000001;
}

bool same(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool same(const qel::Color& a, const qel::Color& b) {
  return same(a.r, b.r) && same(a.g, b.g) && same(a.b, b.b) && same(a.a, b.a);
}

}  // namespace

void SheetState::applyDefaultSpacing() {
  // The cast comes before the division to keep the fraction: 100 pixels over 8 rows give 12.5, not
  // 12.
  model.deltaY = static_cast<double>(model.imageHeight.value) / model.numberOfRows.value;
  model.deltaX = static_cast<double>(model.imageWidth.value) / model.numberOfColumns.value;
}

bool SheetState::usesDefaultSpacing(const Model& model) {
  return isDefault(model.deltaX.value, model.imageWidth.value, model.numberOfColumns.value) &&
         isDefault(model.deltaY.value, model.imageHeight.value, model.numberOfRows.value);
}

bool SheetState::operator==(const SheetState& other) const {
  const Model& a = model;
  const Model& b = other.model;
  // documentFolder takes no part, being no setting. A setting added to Model must be compared here
  // too, or an edit to it alone would count as no change.
  return defaultSpacingOn == other.defaultSpacingOn && a.fontName.value == b.fontName.value &&
         a.fontSize.value == b.fontSize.value && same(a.backgroundColor, b.backgroundColor) &&
         same(a.textColor, b.textColor) && a.imageWidth.value == b.imageWidth.value &&
         a.imageHeight.value == b.imageHeight.value &&
         a.numberOfRows.value == b.numberOfRows.value &&
         a.numberOfColumns.value == b.numberOfColumns.value &&
         same(a.startX.value, b.startX.value) && same(a.startY.value, b.startY.value) &&
         same(a.deltaX.value, b.deltaX.value) && same(a.deltaY.value, b.deltaY.value) &&
         a.text.value == b.text.value && a.bottomUp.value == b.bottomUp.value &&
         a.antialias.value == b.antialias.value &&
         same(a.distanceField.value, b.distanceField.value) &&
         same(a.outlineWidth.value, b.outlineWidth.value) && same(a.outlineColor, b.outlineColor) &&
         same(a.shadowOffset.x, b.shadowOffset.x) && same(a.shadowOffset.y, b.shadowOffset.y) &&
         same(a.shadowBlur.value, b.shadowBlur.value) && same(a.shadowColor, b.shadowColor) &&
         a.wholePixels.value == b.wholePixels.value && a.fontFile.value == b.fontFile.value;
}
