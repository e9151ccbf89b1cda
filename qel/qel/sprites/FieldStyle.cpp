/*
 * Compares two styles number by number, without tolerance; a NaN makes a style unequal even to
 * itself.
 */
#include "qel/sprites/FieldStyle.h"

namespace qel {

namespace {

bool same(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

bool FieldStyle::operator==(const FieldStyle& other) const {
  // A new field must be compared here too, or styles differing in it would count as equal.
  return spread == other.spread && same(ink, other.ink) && outlineWidth == other.outlineWidth &&
         same(outlineColor, other.outlineColor) && shadowOffset.x == other.shadowOffset.x &&
         shadowOffset.y == other.shadowOffset.y && shadowBlur == other.shadowBlur &&
         same(shadowColor, other.shadowColor);
}

}  // namespace qel
