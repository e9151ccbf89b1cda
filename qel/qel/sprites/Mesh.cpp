/*
 * Sizes a mesh's arrays, freeing the old ones first so that old and new never take memory
 * together.
 */
#include "qel/sprites/Mesh.h"

namespace qel {

void Mesh::allocate(int newVertexCount, int newElementCount) {
  vertices.reset();
  indices.reset();
  vertexCount = newVertexCount;
  elementCount = newElementCount;
  vertices.reset(new float[static_cast<size_t>(vertexCount) * 3]);
  indices.reset(new std::uint16_t[static_cast<size_t>(indexCount())]);
}

}  // namespace qel
