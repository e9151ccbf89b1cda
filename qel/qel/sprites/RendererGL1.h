#pragma once

#include "qel/sprites/Renderer.h"

namespace qel {

// Draws on the fixed-function pipeline (needs a compatibility-profile context):
// matrix stacks, client-side vertex arrays, texture coordinates computed on the
// processor. init() does nothing. Leaves the vertex and texture-coordinate
// arrays enabled and 2D texturing enabled or disabled as the last draw set it.
// Every draw is drawn at once, also within a run: it holds nothing, so
// flush() has nothing to do.
//
// A distance-field glyph (drawField) is cut at its edge by the
// fixed-function alpha test where the field's alpha is 0.5: crisp at every
// scale but not smoothed, so its edge is as jagged as the screen's pixels.
// Inside the edge it is opaque, in the colour's red, green and blue times
// the sheet's ink (style.ink); the colour's alpha, the outline and the
// shadow are not drawn (RendererGL2 draws them).
class RendererGL1 : public Renderer {
 public:
  void init() override {}
  void draw(Mesh* mesh, const Mat4& matrix, const Mat3& texMatrix, const Color& color,
            Texture2D* texture) override;
  void drawField(const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                 Texture2D* texture, const FieldStyle& style) override;
  bool mayLeaveOutTransparent() const override;
};

}  // namespace qel
