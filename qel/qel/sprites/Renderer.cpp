/*
 * Holds what the renderers share: the unit square with its two triangles, fallbacks that turn
 * field, node and kept draws into plain draws, and the count of nested runs. A subclass needs just
 * init() and draw() to work; the rest ends up in its draw() or does nothing.
 */
#include "qel/sprites/Renderer.h"

#include <algorithm>
#include <cstdio>

#include "qel/core/Stop.h"
#include "qel/sprites/Node.h"

namespace qel {

Renderer* currentRenderer = nullptr;

Renderer::Renderer() {
  static const float corners[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  static const std::uint16_t triangles[] = {0, 1, 2, 0, 2, 3};
  unitSquare.primitive = Mesh::trianglesPrimitive;
  unitSquare.allocate(4, 2);
  std::copy(std::begin(corners), std::end(corners), unitSquare.vertices.get());
  std::copy(std::begin(triangles), std::end(triangles), unitSquare.indices.get());
  for (int half = 0; half < 2; ++half) {
    Mesh& triangle = squareTriangles[half];
    triangle.primitive = Mesh::trianglesPrimitive;
    triangle.allocate(4, 1);
    std::copy(std::begin(corners), std::end(corners), triangle.vertices.get());
    // Half 0 takes indices 0 1 2 and half 1 takes 0 2 3. All four corners were copied, so these
    // numbers stay valid.
    std::copy(triangles + 3 * half, triangles + 3 * half + 3, triangle.indices.get());
  }
}

void Renderer::drawKept(std::unique_ptr<Kept>&, bool, const std::function<void()>& draws) {
  draws();
}

void Renderer::drawNode(Mesh* mesh, Node& node) {
  static const Mat4 identity;
  if (std::equal(std::begin(projection.m), std::end(projection.m), std::begin(identity.m)))
    warn("using renderer with projection = identity matrix.\n");
  draw(mesh, node.getWorldMatrix(), Mat3(), node.getWorldColor(), nullptr);
}

void Renderer::drawField(const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                         Texture2D* texture, const FieldStyle&) {
  draw(nullptr, matrix, texMatrix, color, texture);
}

void Renderer::beginDraws() {
  ++runDepth_;
}

void Renderer::endDraws() {
  require(runDepth_ > 0, "Renderer::endDraws without beginDraws.\n");
  // With depth 2, an inner endDraws leaves 1 and flushes nothing. The count is already 0 when
  // flush() runs, so inRun() is false there.
  if (--runDepth_ == 0) flush();
}

void Renderer::toFloats(const double* values, int count) {
  std::copy(values, values + count, floatMatrix);
}

}  // namespace qel
