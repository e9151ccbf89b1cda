#pragma once

#include <cstdint>
#include <memory>

namespace qel {

// Vertex positions (x, y, z floats) and an index list that forms triangles
// (trianglesPrimitive) or lines (linesPrimitive). The mesh owns both arrays. Indices are
// vertex numbers 0 to 32767. Not copyable.
class Mesh {
 public:
  // The values of `primitive`.
  static constexpr int trianglesPrimitive = 0;
  static constexpr int linesPrimitive = 1;

  Mesh() = default;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  virtual ~Mesh() = default;

  // Frees both arrays, stores the counts and allocates uninitialised room for
  // vertexCount * 3 floats and indexCount() indices. Set primitive first; fill
  // both arrays afterwards.
  void allocate(int vertexCount, int elementCount);

  // Indices per element (2 for lines, 3 for triangles) times elementCount.
  int indexCount() const { return elementCount * (primitive == linesPrimitive ? 2 : 3); }

  int vertexCount = 0;
  int elementCount = 0;
  int primitive = trianglesPrimitive;
  std::unique_ptr<float[]> vertices;
  std::unique_ptr<std::uint16_t[]> indices;
};

}  // namespace qel
