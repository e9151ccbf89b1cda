#pragma once

#include "qel/math/Color.h"
#include "qel/math/Vec2.h"

namespace qel {

// How a renderer draws a glyph whose sheet holds a signed distance field:
// the sheet's alpha is 0.5 on the glyph's outline and goes linearly to 1
// at `spread` sheet pixels inside and to 0 at `spread` outside, so a texel
// lies (alpha - 0.5) * 2 * spread sheet pixels inside the glyph. Widths and
// offsets are in sheet pixels, so they scale with the text. The effects are
// drawn from the same field within the glyph's cell: an outline wider than
// the spread, or a shadow pushed past the cell, is cut there.
struct FieldStyle {
  // 0: not a field; the sheet is drawn as a plain picture.
  double spread = 0;
  // The sheet's own colour where the glyph is opaque, for a renderer that
  // cannot take it from the premultiplied texels themselves.
  Color ink{1, 1, 1, 1};
  // An outline this far around the glyph, under it; 0: none.
  double outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
  // A shadow of the glyph and its outline moved by this much (x to the
  // right, y down as on the sheet) and softened over shadowBlur, under
  // both; none when both are 0.
  Vec2 shadowOffset{0, 0};
  double shadowBlur = 0;
  Color shadowColor{0, 0, 0, 0.5};

  bool hasOutline() const { return outlineWidth > 0; }
  bool hasShadow() const { return shadowOffset.x != 0 || shadowOffset.y != 0 || shadowBlur > 0; }
  // Every number equal: draws of equal styles can share one call.
  bool operator==(const FieldStyle& other) const;
};

}  // namespace qel
