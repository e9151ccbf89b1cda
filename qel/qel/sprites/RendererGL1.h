#pragma once

#include "qel/sprites/Renderer.h"

namespace qel {

// Draws on the fixed-function pipeline (needs a compatibility-profile context):
// matrix stacks, client-side vertex arrays, texture coordinates computed on the
// processor. init() does nothing. Leaves the vertex and texture-coordinate
// arrays enabled and 2D texturing enabled or disabled as the last draw set it.
// Every draw is drawn at once, also within a run: it holds nothing, so
// flush() has nothing to do.
class RendererGL1 : public Renderer {
 public:
  void init() override {}
  void draw(Mesh* mesh, const Mat4& matrix, const Mat3& texMatrix, const Color& color,
            Texture2D* texture) override;
};

}  // namespace qel
