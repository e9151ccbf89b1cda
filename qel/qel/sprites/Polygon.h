#pragma once

#include <memory>
#include <vector>

#include "qel/core/Vec2Property.h"
#include "qel/core/VectorProperty.h"
#include "qel/math/Mat4.h"
#include "qel/math/Vec2.h"
#include "qel/sprites/Mesh.h"
#include "qel/sprites/Node.h"

namespace qel {

// A node holding a closed outline (the last vertex joins the first), drawn
// filled (filledDrawType, ear-clipped triangles; the outline is expected
// counter-clockwise, x right and y up) or as lines (linesDrawType), and used as a
// hit shape. The mesh is built at the first draw and kept until the vertices
// change. Drawing needs currentRenderer; a polygon with fewer than three
// vertices draws nothing.
class Polygon : public Node {
 public:
  // The values of `drawType`.
  static constexpr int filledDrawType = 0;
  static constexpr int linesDrawType = 1;

  Polygon();
  // The vertices and Node state of other, filledDrawType, no mesh.
  Polygon(const Polygon& other);
  // The vertices and Node state of other; keeps its own drawType; the mesh is
  // rebuilt at the next draw.
  Polygon& operator=(const Polygon& other);
  ~Polygon() override;

  // Mesh indices are vertex numbers 0 to 32767.
  static constexpr int maxDrawnVertices = 32768;

  // Draws with the world matrix and colour, untextured. Stops the process
  // without currentRenderer or with a drawType of neither value. An outline
  // of more than maxDrawnVertices is not drawn (with a warning).
  void draw() override;
  // Whether the angles seen from point sum to a turn, in the vertices'
  // coordinates; false with no vertices or when point is on a vertex.
  bool containsPoint(const Vec2& point) override;

  int size() const { return static_cast<int>(vertices.size()); }
  bool isEmpty() const { return vertices.empty(); }
  std::vector<Vec2> getVertices() const;
  void setVertices(const std::vector<Vec2>& newVertices);
  void addVertex(const Vec2& vertex);
  void reverse();
  int getDrawType() const { return drawType; }

  Polygon& operator+=(const Vec2& v);
  Polygon& operator-=(const Vec2& v);
  Polygon& operator*=(double s);
  Polygon& operator/=(double s);
  // Counter-clockwise about the origin, in radians.
  void rotate(double angle);

  // Builds the mesh for the vertices and drawType if it is not built yet.
  // Filled outlines that are clockwise or cross themselves yield fewer
  // triangles than n - 2; the mesh then holds only those that were written.
  void buildMesh();

  VectorProperty<Vec2Property> vertices;
  std::unique_ptr<Mesh> mesh;
  int drawType = filledDrawType;
  bool meshBuilt = false;

 private:
  // Writes ear triangles into mesh->indices from the start; returns how many.
  int triangulate();
  template <class Change>
  Polygon& changeEach(Change change);
};

// Copies of polygon (filledDrawType) with every vertex moved or scaled.
Polygon operator+(const Polygon& polygon, const Vec2& v);
Polygon operator-(const Polygon& polygon, const Vec2& v);
Polygon operator*(const Polygon& polygon, double s);
Polygon operator/(const Polygon& polygon, double s);
// A fresh polygon (no Node state copied) with polygon's drawType and every
// vertex (x, y) replaced by matrix * (x, y, 0, 1) divided by its w.
Polygon operator*(const Mat4& matrix, const Polygon& polygon);

}  // namespace qel
